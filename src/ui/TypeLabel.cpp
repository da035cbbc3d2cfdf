#include "ui/TypeLabel.h"

#include "ui/ControlTable.h"

namespace {

// The legend's captions read "c-lo contrario ": the type, a dash, its meaning.
QString meaningInTheLegend(const QString &type)
{
    const QString prefix = type + u'-';
    for (const ControlEntry &entry : controlTable()) {
        const QString caption = QString::fromUtf8(entry.caption);
        if (entry.kind == ControlKind::Label && !type.isEmpty() && caption.startsWith(prefix))
            return caption.mid(prefix.size()).trimmed();
    }
    return {};
}

} // namespace

TypeLabel::TypeLabel(const QString &caption, const QString &heading, QWidget *parent)
    : QLabel(caption, parent)
    , heading_(heading)
{
}

QString TypeLabel::spokenName() const
{
    const QString meaning = meaningInTheLegend(text());
    return heading_ + QStringLiteral(": ") + text() + (meaning.isEmpty() ? QString() : QStringLiteral(", ") + meaning);
}
