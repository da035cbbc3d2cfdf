#pragma once

class DataFile;
class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct WindowValues;

// What the operations touch of the window: the controls that hold the working
// data, the window-level values and the data file.
struct PairListWindow
{
    QWidget &Form1;
    ListBox &List1;
    ListBox &List2;
    ListBox &List3;
    QLineEdit &Text1;
    QLineEdit &Text2;
    QLabel &Label4;
    QPushButton &Command4;
    WindowValues &values;
    DataFile &dataFile;
};
