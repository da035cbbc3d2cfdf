// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

// What the data-file tests share on every platform: a fresh folder, files'
// bytes, a folder's entries, and a save as the program makes it.

// A fresh folder that stands for the executable's, only this user's, removed
// with what it holds.
class TestFolder
{
public:
    // Inside parent, such as a small file system made for the test.
    explicit TestFolder(const std::filesystem::path &parent = std::filesystem::temp_directory_path())
    {
        std::random_device random;
        do
            path_ = parent / ("pares-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(path_));
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~TestFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path dataFile() const { return path_ / "Datos.txt"; }

private:
    std::filesystem::path path_;
};

// A case that cannot run here says why in the output; it then returns.
inline void notRunHere(const char *why)
{
    const std::string message = std::string("not run here: ") + why;
    MESSAGE(message);
}

inline std::string readBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

using Names = std::vector<std::string>;

inline Names entriesOf(const std::filesystem::path &directory)
{
    Names names;
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

template<>
struct doctest::StringMaker<Names>
{
    static String convert(const Names &names)
    {
        std::string text = "{";
        for (const std::string &name : names)
            text += (text.size() > 1 ? ", \"" : "\"") + name + "\"";
        return (text + "}").c_str();
    }
};

inline std::u16string numbered(std::u16string_view stem, int number)
{
    std::u16string text(stem);
    for (char digit : std::to_string(number))
        text.push_back(char16_t(digit));
    return text;
}

// Reads every record, as a load does before a save; false when the read did
// not reach the end of the file.
inline bool readToTheEnd(DataFile &file)
{
    try {
        file.OpenDataFileForReading();
        Record record;
        while (!file.AtEndOfDataFile())
            file.ReadRecord(record);
    } catch (const StepFailed &) {
        file.CloseDataFile();
        return false;
    }
    file.CloseDataFile();
    return true;
}

// Writes count records, stopping at the first failed write, and commits them;
// true when the save replaced the data file. Opening for writing throws.
inline bool saveRecords(DataFile &file, int count)
{
    file.OpenDataFileForWriting();
    bool replaced = true;
    try {
        for (int i = 0; i < count; ++i)
            file.WriteRecord({numbered(u"caminó", i), numbered(u"señal", i), u"m"});
        file.CommitSave();
    } catch (const StepFailed &) {
        replaced = false;
    }
    file.CloseDataFile();
    return replaced;
}

// Reads the data file to its end as a load does, then saves count records.
inline bool loadAndSave(DataFile &file, int count)
{
    readToTheEnd(file);
    return saveRecords(file, count);
}

// The bytes saveRecords writes, built without the code under test.
inline std::string savedBytes(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\"camin\xF3" + std::to_string(i) + "\",\"se\361al" + std::to_string(i) + "\",\"m\"\r\n";
    return bytes;
}
