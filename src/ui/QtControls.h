// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/FrontEnd.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The controls the operations touch, as Qt's widgets are them.

class QtTextBox final : public TextBox
{
public:
    explicit QtTextBox(QLineEdit &edit)
        : edit_(edit)
    {
    }
    std::u16string text() const override;
    void setText(std::u16string_view text) override;

private:
    // Referred to, not owned: the widget must outlive this adapter, as must those of the two
    // classes below.
    QLineEdit &edit_;
};

class QtLabel final : public Label
{
public:
    explicit QtLabel(QLabel &label)
        : label_(label)
    {
    }
    std::u16string caption() const override;
    void setCaption(std::u16string_view caption) override;

private:
    QLabel &label_;
};

class QtButton final : public Button
{
public:
    explicit QtButton(QPushButton &button)
        : button_(button)
    {
    }
    void setEnabled(bool enabled) override;

private:
    QPushButton &button_;
};
