// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/InstanceName.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

// Under which name a folder's list is found: one per folder, whatever it is
// called now.
class InstanceNameTest : public QObject
{
    Q_OBJECT

private slots:
    void sameFolderSameName_data();
    void sameFolderSameName();
};

// What happens to the first start's folder before the second start.
enum class Between {
    Nothing,
    // Renamed to the second start's name.
    Renamed,
    // Renamed away, and a new folder made at its name.
    Replaced,
};
// addColumn and QFETCH hand values over by meta type, so the enum is made one here.
Q_DECLARE_METATYPE(Between)

void InstanceNameTest::sameFolderSameName_data()
{
    // clang-format off
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<Between>("between");
    QTest::addColumn<bool>("sameName");

    QTest::newRow("the same folder twice") << "lists/a" << "lists/a" << Between::Nothing << true;
    QTest::newRow("the folder and a link to it") << "link-to-a" << "lists/a" << Between::Nothing << true;
    QTest::newRow("a link to the folder's parent") << "link-to-lists/a" << "lists/a" << Between::Nothing << true;
    QTest::newRow("with a dot and a trailing slash") << "lists/./a/" << "lists/a" << Between::Nothing << true;
    QTest::newRow("through a subfolder and back") << "lists/a/sub/.." << "lists/a" << Between::Nothing << true;
    // A rename changes the path and keeps the folder itself, so this row holds only if the name is
    // drawn from something other than the path's text.
    QTest::newRow("the folder renamed while its window is open") << "lists/a" << "lists/renamed" << Between::Renamed << true;
    QTest::newRow("two folders") << "lists/a" << "lists/b" << Between::Nothing << false;
    QTest::newRow("a folder and its subfolder") << "lists/a" << "lists/a/sub" << Between::Nothing << false;
    QTest::newRow("names that differ in case only") << "lists/a" << "lists/A" << Between::Nothing << false;
    // The reverse of the rename: both starts give the same text, "lists/a", and the names must
    // still differ because another folder stands there.
    QTest::newRow("another folder put at the folder's name") << "lists/a" << "lists/a" << Between::Replaced << false;
    // clang-format on
}

void InstanceNameTest::sameFolderSameName()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(Between, between);
    QFETCH(bool, sameName);
    const QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const fs::path root = directory.path().toStdString();
    // Making "lists/a/sub" makes "lists" and "lists/a" on the way. "lists/A" is a folder of its
    // own only where the file system tells case apart.
    for (const char *folder : {"lists/a/sub", "lists/b", "lists/A"})
        fs::create_directories(root / folder);
    fs::create_directory_symlink(root / "lists/a", root / "link-to-a");
    fs::create_directory_symlink(root / "lists", root / "link-to-lists");

    const ProgramFolder firstFolder = ProgramFolder::at(root / first.toStdString());
    QVERIFY(firstFolder.known());
    // Taken before the folder is renamed or replaced below, since the test compares what the first
    // start saw with what the second one finds.
    const QString firstName = instanceName(firstFolder);
    if (between == Between::Renamed)
        fs::rename(root / first.toStdString(), root / second.toStdString());
    if (between == Between::Replaced) {
        // Moved, not deleted: while the old folder exists, the file system can't give its inode
        // number to the new one, so the two stay distinguishable.
        fs::rename(root / first.toStdString(), root / "lists/away");
        fs::create_directory(root / first.toStdString());
    }
    const ProgramFolder secondFolder = ProgramFolder::at(root / second.toStdString());
    QVERIFY(secondFolder.known());
    // Comparing two truth values lets one column cover both outcomes: for "lists/a" and "lists/b"
    // the names differ, the left side is false, and the row expects false.
    QCOMPARE(instanceName(secondFolder) == firstName, sameName);
}

QTEST_MAIN(InstanceNameTest)
#include "tst_instancename.moc"
