#include "DataFile.h"

#include "DataFilePath.h"
#include "FieldReader.h"
#include "OpenFile.h"
#include "RecordFormat.h"
#include "StepFailed.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

// fsync is the one POSIX call here: without it a crash just after the rename
// could leave an empty data file. Elsewhere the layer builds without it.
#if __has_include(<unistd.h>)
#include <unistd.h>
#define PARES_HAVE_FSYNC 1
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kWriteBufferSize = 64 * 1024;
constexpr int kMostLinksFollowed = 40;
constexpr int kMostTemporaryNamesTried = 100;

// A save replaces what the link points to, so that the link stays a link.
fs::path followLinks(fs::path path)
{
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(path, error))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            throw StepFailed("cannot follow the link to the data file");
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throw StepFailed("the link to the data file goes round in a circle");
}

std::string randomSuffix()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char &letter : suffix)
        letter = kLetters[pick(device)];
    return suffix;
}

} // namespace

class DataFile::Reading
{
public:
    explicit Reading(const fs::path &path) : source(path), reader(source) {}

    FileByteSource source;
    FieldReader reader;
};

class DataFile::Writing
{
public:
    explicit Writing(const fs::path &dataFile) : target_(followLinks(dataFile))
    {
        std::error_code error;
        const fs::file_status status = fs::status(target_, error);
        switch (status.type()) {
        case fs::file_type::not_found:
            break;
        case fs::file_type::none:
        case fs::file_type::directory:
            throw StepFailed("the data file cannot be replaced");
        default:
            // Root may write anything; a file marked read-only is still kept.
            constexpr fs::perms writeBits =
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
            if ((status.permissions() & writeBits) == fs::perms::none)
                throw StepFailed("the data file is read-only");
            keptPermissions_ = status.permissions();
        }
        createTemporary();
    }

    ~Writing()
    {
        if (file_)
            discard();
    }

    Writing(const Writing &) = delete;
    Writing &operator=(const Writing &) = delete;

    void writeRecord(const Record &record)
    {
        if (failed_)
            throw StepFailed("an earlier write to the data file failed");
        recordBytes_.clear();
        try {
            failingAsStep([&] { appendRecord(recordBytes_, record); });
        } catch (const StepFailed &) {
            failed_ = true;
            throw;
        }
        if (std::fwrite(recordBytes_.data(), 1, recordBytes_.size(), file_) != recordBytes_.size()) {
            failed_ = true;
            throw StepFailed("cannot write the data file");
        }
    }

    bool commit()
    {
        bool written = !failed_ && std::fflush(file_) == 0;
#ifdef PARES_HAVE_FSYNC
        written = written && fsync(fileno(file_)) == 0;
#endif
        written = std::fclose(file_) == 0 && written;
        file_ = nullptr;
        std::error_code error;
        if (written && keptPermissions_) {
            fs::permissions(temporary_, *keptPermissions_, error);
            written = !error;
        }
        if (written) {
            fs::rename(temporary_, target_, error);
            written = !error;
        }
        if (!written)
            fs::remove(temporary_, error);
        return written;
    }

private:
    void createTemporary()
    {
        std::string prefix(1, '.');
        prefix += target_.filename().string();
        prefix += '.';
        for (int tried = 0; tried < kMostTemporaryNamesTried; ++tried) {
            temporary_ = target_.parent_path() / (prefix + randomSuffix());
            errno = 0;
            file_ = openFile(temporary_, "wbx");
            if (file_) {
                std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
                return;
            }
            if (errno != EEXIST)
                break;
        }
        throw StepFailed("cannot create a new data file");
    }

    void discard()
    {
        std::fclose(file_);
        file_ = nullptr;
        std::error_code error;
        fs::remove(temporary_, error);
    }

    fs::path target_;
    fs::path temporary_;
    std::optional<fs::perms> keptPermissions_;
    std::vector<char> buffer_ = std::vector<char>(kWriteBufferSize);
    std::FILE *file_ = nullptr;
    std::string recordBytes_;
    bool failed_ = false;
};

DataFile::DataFile(fs::path executableDirectory)
    : executableDirectory_(std::move(executableDirectory))
{
}

DataFile::~DataFile() = default;

void DataFile::OpenDataFileForReading()
{
    reading_.reset();
    writing_.reset();
    const fs::path path = DataFilePath(executableDirectory_);
    std::error_code error;
    if (fs::is_directory(path, error))
        throw StepFailed("the data file is a folder");
    reading_ = std::make_unique<Reading>(path);
}

bool DataFile::AtEndOfDataFile()
{
    return !reading_ || reading_->reader.atEnd();
}

void DataFile::ReadRecord(Record &record)
{
    if (!reading_)
        throw StepFailed("the data file is not open for reading");
    failingAsStep([&] { reading_->reader.readRecord(record); });
}

void DataFile::OpenDataFileForWriting()
{
    reading_.reset();
    writing_.reset();
    writing_ = std::make_unique<Writing>(DataFilePath(executableDirectory_));
}

void DataFile::WriteRecord(const Record &record)
{
    if (!writing_)
        throw StepFailed("the data file is not open for writing");
    writing_->writeRecord(record);
}

bool DataFile::CloseDataFile()
{
    reading_.reset();
    if (!writing_)
        return true;
    const bool replaced = writing_->commit();
    writing_.reset();
    return replaced;
}
