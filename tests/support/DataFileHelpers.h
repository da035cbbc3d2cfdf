#pragma once

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"

#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// What the data-file tests share: files' bytes, a folder's entries, a save as
// the program makes it, and work done with another user's ids.

// A fresh folder that stands for the executable's, removed with it.
class TestFolder
{
public:
    TestFolder()
        : path_(temporary_.path().toStdString())
    {}

    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path dataFile() const { return path_ / "Datos.txt"; }

private:
    QTemporaryDir temporary_;
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline QStringList entriesOf(const std::filesystem::path &directory)
{
    QStringList names;
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(directory))
        names.append(QString::fromStdString(entry.path().filename().string()));
    names.sort();
    return names;
}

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

// Who a piece of work runs as: root, or a user with its group and further
// groups, as the program would run.
struct Ids
{
    uid_t user = 0;
    gid_t group = 0;
    std::vector<gid_t> groups;
};

constexpr uid_t kNobody = 65534;
// Ids that no account of the machine uses, for files of a third user.
constexpr uid_t kOtherUser = 12345;
constexpr gid_t kSharedGroup = 12346;

// Runs work in a child process, with the given ids unless they are this
// process's own; its result, 0 to 127, or -1 when the child could not take the
// ids or did not end by itself.
inline int runAs(const Ids &ids, const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (ids.user != ::geteuid()
            && (::setgroups(ids.groups.size(), ids.groups.data()) != 0 || ::setresgid(ids.group, ids.group, ids.group) != 0
                || ::setresuid(ids.user, ids.user, ids.user) != 0))
            ::_exit(255);
        try {
            ::_exit(work());
        } catch (...) {
            ::_exit(255);
        }
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 127)
        return -1;
    return WEXITSTATUS(status);
}
