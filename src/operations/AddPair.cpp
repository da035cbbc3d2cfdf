#include "operations/Operations.h"

#include "model/ListBox.h"
#include "model/LoadBuffer.h"
#include "model/WindowValues.h"
#include "operations/Window.h"

#include <QLabel>
#include <QLineEdit>

void AddPair(Window &window)
{
    // 1. A full list keeps both words, so nothing typed is lost.
    if (window.Text1.text().isEmpty() || window.Text2.text().isEmpty()
        || window.values.lastRow + 1 >= LoadBuffer::RowCount)
        return;
    // 2. to 4.
    window.List1.append(window.Text1.text());
    window.List2.append(window.Text2.text());
    window.List3.append(window.Label4.text());
    // 5. and 6.
    window.Text1.setText(QString());
    window.Text2.setText(QString());
    // 7.
    ++window.values.lastRow;
    window.Form1.setWindowModified(true);
}
