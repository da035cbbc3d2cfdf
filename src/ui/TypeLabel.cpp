#include "ui/TypeLabel.h"

#include "model/RelationTypes.h"
#include "ui/QtText.h"

TypeLabel::TypeLabel(const QString &caption, const QString &heading, QWidget *parent)
    : QLabel(caption, parent)
    , heading_(heading)
{
}

QString TypeLabel::spokenName() const
{
    const RelationTypeEntry *type = findRelationType(viewOf(text()));
    return heading_ + QStringLiteral(": ") + text() + (type ? QStringLiteral(", ") + QString::fromUtf8(type->meaning) : QString());
}
