// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "DataFileHelpers.h"
#include "FakeControls.h"
#include "Utf8.h"
#include "datafile/DataFile.h"
#include "datafile/ProgramFolder.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/Operations.h"
#include "operations/PairListWindow.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

// The window as the core's tests meet it: the working data the operations
// take, with fake controls, over a fresh folder that stands for the
// executable's, with or without a "Datos.txt" in it. Each list's selection
// event runs SyncSelection, as in the window.
struct CoreWindow
{
    // The folder inside parent, such as a small file system made for the test.
    explicit CoreWindow(const std::filesystem::path &parent = std::filesystem::temp_directory_path())
        : folder(parent)
    {
        for (ListBox *list : {&List1, &List2, &List3})
            list->onSelectionEvent([this, list] { SyncSelection(window, *list); });
    }
    CoreWindow(const CoreWindow &) = delete;
    CoreWindow &operator=(const CoreWindow &) = delete;

    operator PairListWindow &() { return window; }

    // Loaded as at the start of the program.
    CoreWindow &start()
    {
        LoadPairList(window);
        return *this;
    }

    void writeDataFile(const std::string &bytes) const { writeBytes(folder.dataFile(), bytes); }
    std::string readDataFile() const { return readBytes(folder.dataFile()); }

    // The rows as the three lists hold them, a row "word1|word2|type".
    Names rows() const
    {
        Names shown;
        for (int i = 0; i < List1.count(); ++i)
            shown.push_back(utf8(List1.textAt(i)) + '|' + utf8(List2.textAt(i)) + '|' + utf8(List3.textAt(i)));
        return shown;
    }

    // The three selected indices, which the window keeps equal.
    std::vector<int> selection() const { return {List1.selectedIndex(), List2.selectedIndex(), List3.selectedIndex()}; }

    // What holds after every operation.
    void checkInvariants() const
    {
        CHECK(List2.count() == List1.count());
        CHECK(List3.count() == List1.count());
        CHECK(values.lastRow == List1.count() - 1);
        CHECK(List2.selectedIndex() == List1.selectedIndex());
        CHECK(List3.selectedIndex() == List1.selectedIndex());
        for (const FakeListView *view : {&view1, &view2, &view3})
            CHECK(view->rows == List1.count());
    }

    void addPair(std::u16string_view word1, std::u16string_view word2)
    {
        Text1.setText(word1);
        Text2.setText(word2);
        AddPair(window);
    }

    TestFolder folder;
    ListBox List1;
    ListBox List2;
    ListBox List3;
    FakeListView view1{List1};
    FakeListView view2{List2};
    FakeListView view3{List3};
    FakeForm Form1;
    FakeTextBox Text1;
    FakeTextBox Text2;
    FakeLabel Label4{u"r"};
    FakeButton Command4;
    WindowValues values;
    DataFile dataFile{ProgramFolder::at(folder.path())};
    PairListWindow window{Form1, List1, List2, List3, Text1, Text2, Label4, Command4, values, dataFile};
};

// The bytes of records as the program writes them; the texts are ASCII or
// Windows-1252 already.
inline std::string records(const std::vector<std::vector<std::string>> &rows)
{
    std::string bytes;
    for (const std::vector<std::string> &row : rows)
        bytes += '"' + row.at(0) + "\",\"" + row.at(1) + "\",\"" + row.at(2) + "\"\r\n";
    return bytes;
}

// n records of distinct words, "uno0","dos0","r" on.
inline std::string numberedRecords(int n)
{
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes += "\"uno" + std::to_string(i) + "\",\"dos" + std::to_string(i) + "\",\"r\"\r\n";
    return bytes;
}

template<>
struct doctest::StringMaker<std::vector<int>>
{
    static String convert(const std::vector<int> &numbers)
    {
        std::string text = "{";
        for (const int number : numbers)
            text += (text.size() > 1 ? ", " : "") + std::to_string(number);
        return (text + "}").c_str();
    }
};
