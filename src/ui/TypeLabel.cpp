// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/TypeLabel.h"

#include "ui/QtText.h"
#include "window/TypeLabelName.h"

TypeLabel::TypeLabel(const QString &caption, const char *heading, QWidget *parent)
    : QLabel(caption, parent)
    , heading_(heading)
{
}

QString TypeLabel::spokenName() const
{
    return toQString(typeLabelName(heading_, viewOf(text())));
}
