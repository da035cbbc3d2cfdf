// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/AccessibleInterfaces.h"

#include "ui/Form1.h"
#include "ui/SpokenNotice.h"
#include "ui/TypeLabel.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>

namespace {

// A dialog whose name says in words what the title's asterisk shows.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(Form1 *form)
        : QAccessibleWidget(form, QAccessible::Dialog)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        QString title = widget()->windowTitle();
        title.remove(QStringLiteral("[*]"));
        return widget()->isWindowModified() ? title + QStringLiteral(", cambios sin salvar") : title;
    }
};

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

// The notice is none of the window's controls. It stands beside the window,
// under the application, as notifications do: Orca says a notification
// inside a dialog after the whole dialog.
class NoticeInterface : public QAccessibleObject
{
public:
    explicit NoticeInterface(SpokenNotice *notice)
        : QAccessibleObject(notice)
    {
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const SpokenNotice *>(object())->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

// Asked once per class of the object's ancestry, most derived first.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new WindowInterface(static_cast<Form1 *>(object));
    if (className == QLatin1String(TypeLabel::staticMetaObject.className()))
        return new TypeLabelInterface(static_cast<TypeLabel *>(object));
    if (className == QLatin1String(SpokenNotice::staticMetaObject.className()))
        return new NoticeInterface(static_cast<SpokenNotice *>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(interfaceFor), true);
    Q_UNUSED(installed);
}
