#include "ui/AccessibleInterfaces.h"

#include "ui/Form1.h"
#include "ui/TypeLabel.h"

#include <QAccessibleWidget>

namespace {

class TypeLabelInterface : public QAccessibleWidget
{
public:
    explicit TypeLabelInterface(TypeLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const TypeLabel *>(widget())->spokenName();
        return QAccessibleWidget::text(kind);
    }
};

// Asked once per class of the object's ancestry, most derived first.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Form1 *>(object), QAccessible::Dialog);
    if (className == QLatin1String(TypeLabel::staticMetaObject.className()))
        return new TypeLabelInterface(static_cast<TypeLabel *>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(interfaceFor), true);
    Q_UNUSED(installed);
}
