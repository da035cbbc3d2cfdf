#include "ui/TypeLabel.h"

#include "ui/QtText.h"
#include "window/SpokenTexts.h"

TypeLabel::TypeLabel(const QString &caption, const QString &heading, QWidget *parent)
    : QLabel(caption, parent)
    , heading_(heading)
{
}

QString TypeLabel::spokenName() const
{
    return toQString(spokenType(viewOf(heading_), viewOf(text())));
}
