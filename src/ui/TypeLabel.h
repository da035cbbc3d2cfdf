// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

// Label4, whose caption is the chosen relation type. A screen reader hears it
// as its heading, the type and the type's meaning; QLabel tells of each new
// caption because the label has no fixed name.
class TypeLabel : public QLabel
{
    Q_OBJECT

public:
    // The heading is the table's, UTF-8.
    TypeLabel(const QString &caption, const char *heading, QWidget *parent);

    // "Tipo elegido: c, lo contrario"
    QString spokenName() const;

private:
    const char *heading_;
};
