#include "operations/Operations.h"

#include "model/ListBox.h"
#include "model/LoadBuffer.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"

#include <QLabel>
#include <QLineEdit>

void AddPair(PairListWindow &window)
{
    // Both words are needed; a full list keeps them, so nothing typed is lost.
    if (window.Text1.text().isEmpty() || window.Text2.text().isEmpty()
        || window.values.lastRow + 1 >= LoadBuffer::RowCount)
        return;
    // The new row goes to the end of the three lists, with the chosen type.
    window.List1.append(window.Text1.text());
    window.List2.append(window.Text2.text());
    window.List3.append(window.Label4.text());
    // Empty the text boxes for the next pair.
    window.Text1.setText(QString());
    window.Text2.setText(QString());
    ++window.values.lastRow;
    window.Form1.setWindowModified(true);
}
