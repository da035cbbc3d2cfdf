#include "DataFileSave.h"

#include "RecordFormat.h"
#include "StepFailed.h"

#include <utility>

namespace {

constexpr std::size_t kWriteBufferSize = std::size_t{64} * 1024;

} // namespace

DataFileSave::DataFileSave(std::unique_ptr<NewDataFile> file)
    : file_(std::move(file))
{
}

void DataFileSave::writeRecord(const Record &record)
{
    if (failed_)
        throw StepFailed("an earlier write to the data file failed");
    // Until the record is in, the save counts as failed, so that a record
    // that could not be written ends it.
    failed_ = true;
    failingAsStep([&] { appendRecord(pending_, record); });
    if (pending_.size() >= kWriteBufferSize)
        writePending();
    failed_ = false;
}

void DataFileSave::commit(std::string_view rest)
{
    if (failed_)
        throw StepFailed("an earlier write to the data file failed");
    failed_ = true;
    writePending();
    file_->write(rest);
    file_->commit();
}

void DataFileSave::writePending()
{
    file_->write(pending_);
    pending_.clear();
}
