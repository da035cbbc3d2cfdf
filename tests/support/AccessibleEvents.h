// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QList>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

struct AccessibleEvent
{
    QObject *object;
    QAccessible::Event type;
    int child;
};

// What the window tells an assistive technology, caught as it is sent.
class AccessibleEvents
{
public:
    AccessibleEvents()
    {
        recorded().clear();
        // Without an assistive technology Qt sends no event; the test stands for one.
        platformAccessibility().setActive(true);
        previous_ = QAccessible::installUpdateHandler(
            [](QAccessibleEvent *event) { recorded().push_back({event->object(), event->type(), event->child()}); });
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(previous_);
        platformAccessibility().setActive(wasActive_);
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    static std::vector<AccessibleEvent> &recorded()
    {
        static std::vector<AccessibleEvent> events;
        return events;
    }

    int count(QObject *object, QAccessible::Event type) const
    {
        return int(std::count_if(recorded().begin(), recorded().end(),
                                 [&](const AccessibleEvent &event) { return event.object == object && event.type == type; }));
    }

    // The children the object's events of that type named, in the order sent;
    // -1 for the object itself.
    QList<int> children(QObject *object, QAccessible::Event type) const
    {
        QList<int> named;
        for (const AccessibleEvent &event : recorded()) {
            if (event.object == object && event.type == type)
                named << event.child;
        }
        return named;
    }

private:
    static QPlatformAccessibility &platformAccessibility()
    {
        return *QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    const bool wasActive_ = QAccessible::isActive();
    QAccessible::UpdateHandler previous_ = nullptr;
};
