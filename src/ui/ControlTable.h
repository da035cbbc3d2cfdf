#pragma once

#include <QColor>
#include <QRect>

#include <span>

// TypeLabel: a label whose caption is the chosen relation type.
enum class ControlKind {
    Label,
    TypeLabel,
    TextBox,
    ListBox,
    Button,
    Picture
};
enum class Border {
    None,
    FlatLine,
    Usual
};

// One control of the window, as it stands when the window is created.
struct ControlEntry
{
    const char *name;
    ControlKind kind;
    QRect geometry;
    const char *caption;     // UTF-8
    qreal pointSize;         // 0: the window's font
    QColor textColour;       // invalid: the toolkit's usual
    QColor backgroundColour; // invalid: the toolkit's usual; Qt::transparent: none
    Border border;
    Qt::Alignment alignment;
    int tabPosition;            // -1: none
    const char *accessibleName; // UTF-8; empty: the caption; of a type label, the heading of its spoken name
};

std::span<const ControlEntry> controlTable();
