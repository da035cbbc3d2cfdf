// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/PlatformFiles.h"

#include "KeptCopy.h"
#include "NewDataFile.h"
#include "OpenFile.h"
#include "ProgramFolderHold.h"
#include "SafeLinks.h"
#include "datafile/DataFilePath.h"
#include "datafile/StepFailed.h"

namespace {

// Ties one resolved place, an open folder and a name in it, to the steps of reading, looking for a
// kept copy and saving. findDataFile follows the links once, and the methods work from that result
// rather than from the path again. createNewFile gives the place away, so it has to be the last
// call.
class PosixDataFilePlace final : public DataFilePlace
{
public:
    explicit PosixDataFilePlace(FilePlace place)
        : place_(std::move(place))
    {}

    bool exists() const override { return place_.exists; }

    std::unique_ptr<ByteSource> openForReading() override
    {
        FileDescriptor file = openRegularFileAt(place_.folder.get(), place_.name);
        if (!file)
            throw StepFailed("cannot open the data file for reading");
        return std::make_unique<FileByteSource>(std::move(file));
    }

    std::optional<std::string> keptCopy() const override { return findKeptCopy(place_.folder.get(), place_.name); }

    std::unique_ptr<NewDataFile> createNewFile() override
    {
        // The moved-from place_ no longer has its folder open, even if the constructor throws.
        return std::make_unique<PosixNewDataFile>(std::move(place_));
    }

private:
    FilePlace place_;
};

} // namespace

std::unique_ptr<DataFilePlace> findDataFile(const ProgramFolder &folder)
{
    return std::make_unique<PosixDataFilePlace>(followLinksSafely(folder.hold()->folder.get(), kDataFileName));
}
