// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ListText.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"
#include "ui/Form1.h"
#include "ui/ListView.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// The window as a test meets it: what the operations touch, and the Qt widgets
// of the controls where the test types, clicks and looks. It stands for the
// window the operations take.
struct TestWindow
{
    PairListWindow &operated;
    ListBox &List1;
    ListBox &List2;
    ListBox &List3;
    QLineEdit &Text1;
    QLineEdit &Text2;
    QLabel &Label4;
    QPushButton &Command4;
    WindowValues &values;
    ListView &view1;
    ListView &view2;
    ListView &view3;

    operator PairListWindow &() const { return operated; }
    // The control that shows the list.
    ListView &viewOf(const ListBox &list) const
    {
        return &list == &List1 ? view1 : &list == &List2 ? view2
                                                         : view3;
    }
};

// A window over a fresh folder that stands for the executable's directory,
// with or without a "Datos.txt" in it.
class FormFixture
{
public:
    FormFixture() = default;
    // The folder inside another, such as a small file system made for the test.
    explicit FormFixture(const QString &parent)
        : directory_(parent + "/pares-XXXXXX")
    {
    }

    QString dataFilePath() const { return directory_.filePath("Datos.txt"); }

    void writeDataFile(const QByteArray &bytes) const
    {
        QFile file(dataFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QByteArray readDataFile() const
    {
        QFile file(dataFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool dataFileExists() const { return QFile::exists(dataFilePath()); }

    // Created as at the start of the program, before its load event.
    TestWindow &create()
    {
        form_ = std::make_unique<Form1>(ProgramFolder::at(directory_.path().toStdU16String()));
        PairListWindow &w = form_->pairListWindow();
        window_.emplace(TestWindow{w, w.List1, w.List2, w.List3, widget<QLineEdit>("Text1"), widget<QLineEdit>("Text2"),
                                   widget<QLabel>("Label4"), widget<QPushButton>("Command4"), w.values,
                                   widget<ListView>("List1"), widget<ListView>("List2"), widget<ListView>("List3")});
        return *window_;
    }

    // Created and shown as the program does, which loads it; exposed, so
    // that the mouse and the keyboard reach it.
    TestWindow &start()
    {
        create();
        form_->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(form_.get());
        // What the first frame left for later has run too: the icon comes last.
        [[maybe_unused]] const bool settled = QTest::qWaitFor([this] { return !form_->windowIcon().isNull(); });
        return *window_;
    }

    // Created and shown as at the start of the program, up to its first
    // frame, which is returned; nothing that waits for the next turn of the
    // event loop has run.
    QImage firstFrame()
    {
        create();
        form_->show();
        return form_->grab().toImage();
    }

    Form1 &form() { return *form_; }
    TestWindow &window() { return *window_; }

    // The rows as the three lists show them, a row "word1|word2|type".
    QStringList rows()
    {
        QStringList shown;
        const TestWindow &w = window();
        for (int i = 0; i < w.List1.count(); ++i)
            shown << textOf(w.List1, i) + '|' + textOf(w.List2, i) + '|' + textOf(w.List3, i);
        return shown;
    }

    // The three selected indices, which the window keeps equal.
    QList<int> selection()
    {
        const TestWindow &w = window();
        return {w.List1.selectedIndex(), w.List2.selectedIndex(), w.List3.selectedIndex()};
    }

    // The invariants that hold after every operation.
    void checkInvariants()
    {
        const TestWindow &w = window();
        QCOMPARE(w.List2.count(), w.List1.count());
        QCOMPARE(w.List3.count(), w.List1.count());
        QCOMPARE(int(w.values.lastRow), w.List1.count() - 1);
        QCOMPARE(w.List2.selectedIndex(), w.List1.selectedIndex());
        QCOMPARE(w.List3.selectedIndex(), w.List1.selectedIndex());
    }

private:
    template<typename Control>
    Control &widget(const char *name) const
    {
        return *form_->findChild<Control *>(name);
    }

    QTemporaryDir directory_;
    std::unique_ptr<Form1> form_;
    std::optional<TestWindow> window_;
};

// The bytes of records as the program writes them.
inline QByteArray records(const QList<QStringList> &rows)
{
    QByteArray bytes;
    for (const QStringList &row : rows)
        bytes += '"' + row.value(0).toLatin1() + "\",\"" + row.value(1).toLatin1() + "\",\"" + row.value(2).toLatin1() + "\"\r\n";
    return bytes;
}

// n records of distinct words.
inline QByteArray numberedRecords(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += "\"uno" + QByteArray::number(i) + "\",\"dos" + QByteArray::number(i) + "\",\"r\"\r\n";
    return bytes;
}
