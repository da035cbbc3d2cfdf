// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFile.h"

#include "DataFileSave.h"
#include "FieldReader.h"
#include "PlatformFiles.h"
#include "StepFailed.h"

#include <iostream>

class DataFile::Reading
{
public:
    explicit Reading(std::unique_ptr<ByteSource> file)
        : source(std::move(file))
        , reader(*source)
    {}

    std::unique_ptr<ByteSource> source;
    FieldReader reader;
    // A save that did not end may have left the file half written.
    bool unfinishedSave = false;
    // Becomes the data file's kept rest only once the read reaches its end.
    std::string rest;
};

DataFile::DataFile(ProgramFolder folder)
    : folder_(std::move(folder))
{
}

DataFile::~DataFile() = default;

void DataFile::OpenDataFileForReading()
{
    CloseDataFile();
    held_ = Held::PartOfTheFile;
    reading_ = failingAsStep([this] { return openForReading(); });
}

std::unique_ptr<DataFile::Reading> DataFile::openForReading()
{
    const std::unique_ptr<DataFilePlace> place = findPlace();
    if (!place->exists()) {
        held_ = Held::NoFile;
        throw StepFailed("there is no data file");
    }
    auto reading = std::make_unique<Reading>(place->openForReading());
    if (const std::optional<std::string> copy = place->keptCopy()) {
        reading->unfinishedSave = true;
        std::cerr << "pares: a save that wrote Datos.txt in place did not end; its old bytes are kept in " << *copy
                  << ". No save replaces Datos.txt while that copy is there.\n";
    }
    return reading;
}

bool DataFile::AtEndOfDataFile()
{
    if (!reading_)
        return true;
    if (!reading_->reader.atEnd())
        return false;
    if (held_ != Held::WholeFile && !reading_->unfinishedSave) {
        rest_.swap(reading_->rest);
        held_ = Held::WholeFile;
    }
    return true;
}

RecordRead DataFile::ReadRecord(Record &record)
{
    if (!reading_)
        throw StepFailed("the data file is not open for reading");
    return failingAsStep([&] { return reading_->reader.readRecord(record); });
}

void DataFile::KeepRestOfDataFile()
{
    if (!reading_)
        throw StepFailed("the data file is not open for reading");
    failingAsStep([this] { reading_->reader.appendRest(reading_->rest); });
    AtEndOfDataFile();
}

void DataFile::ForgetLastRead()
{
    held_ = Held::PartOfTheFile;
}

std::unique_ptr<DataFilePlace> DataFile::findPlace() const
{
    // Nothing else stands in for it, the current folder least of all.
    if (!folder_.known())
        throw StepFailed("the program's folder is unknown");
    return findDataFile(folder_);
}

void DataFile::OpenDataFileForWriting()
{
    CloseDataFile();
    save_ = failingAsStep([this] {
        const std::unique_ptr<DataFilePlace> place = findPlace();
        // The rest of a file the last read did not reach would be lost.
        if (place->exists() && held_ == Held::PartOfTheFile)
            throw StepFailed("the last read did not read the data file to its end");
        return std::make_unique<DataFileSave>(place->createNewFile());
    });
}

void DataFile::WriteRecord(const Record &record)
{
    if (!save_)
        throw StepFailed("the data file is not open for writing");
    save_->writeRecord(record);
}

void DataFile::CommitSave()
{
    if (!save_)
        throw StepFailed("the data file is not open for writing");
    // Gone whatever the commit does, so a failed one is discarded at once.
    const std::unique_ptr<DataFileSave> save = std::move(save_);
    failingAsStep([&] { save->commit(rest_); });
    // The file is now what the program wrote.
    held_ = Held::WholeFile;
}

void DataFile::CloseDataFile()
{
    reading_.reset();
    save_.reset();
}
