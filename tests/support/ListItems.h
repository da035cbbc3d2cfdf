// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ListText.h"
#include "model/ListBox.h"

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// "palabra 0" to "palabra n-1".
inline QStringList words(int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QString("palabra %1").arg(i);
    return items;
}

inline void appendAll(ListBox &list, const QStringList &items)
{
    std::vector<std::u16string> texts;
    for (const QString &item : items)
        texts.push_back(item.toStdU16String());
    // The views are taken only once all the strings are in, because a growing vector moves its
    // strings and a short one keeps its characters inside itself: a view taken in the loop could
    // be left dangling. The list must get them while texts lives.
    const std::vector<std::u16string_view> views(texts.begin(), texts.end());
    list.appendAll(views);
}

inline QStringList itemsOf(const ListBox &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << textOf(list, i);
    return items;
}
