// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileSave.h"

#include "RecordFormat.h"
#include "StepFailed.h"

#include <utility>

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
    failingAsStep([&] { appendRecord(text_, record); });
    failed_ = false;
}

void DataFileSave::commit(std::string_view rest)
{
    if (failed_)
        throw StepFailed("an earlier write to the data file failed");
    failed_ = true;
    failingAsStep([&] { text_.append(rest); });
    file_->commit(text_);
}
