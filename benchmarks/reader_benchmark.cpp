// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/DataFile.h"
#include "datafile/DataFilePath.h"
#include "datafile/FieldReader.h"
#include "datafile/RecordFormat.h"
#include "datafile/StepFailed.h"

#include "MedianReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Measures how fast pair records are read and saved, with no window involved. The same 32,768
// records, built once and turned into bytes once, feed three benchmarks: reading through DataFile,
// parsing from memory, and saving through DataFile. ReadRateKeeper picks the disk reader's rate
// out of the reports, and main holds it against the least rate set here.
constexpr int kRecords = 32768;
constexpr double kLeastMegabytesPerSecond = 200;

const std::vector<Record> &spanishRecords()
{
    static const std::vector<Record> records = [] {
        static constexpr std::array<const char16_t *, 48> kWords = {
            u"casa", u"hogar", u"alto", u"bajo", u"niño", u"niña", u"camión", u"coche",
            u"corazón", u"alma", u"mañana", u"tarde", u"pequeño", u"grande", u"árbol", u"bosque",
            u"canción", u"música", u"rápido", u"lento", u"español", u"idioma", u"pingüino", u"ave",
            u"señal", u"aviso", u"oscuro", u"claro", u"montaña", u"valle", u"difícil", u"fácil",
            u"murciélago", u"ratón", u"jardín", u"flor", u"lámpara", u"luz", u"vergüenza", u"orgullo",
            u"película", u"teatro", u"ciudad", u"pueblo", u"invierno", u"verano", u"cielo", u"tierra"};
        static constexpr std::array<const char16_t *, 4> kTypes = {u"s", u"a", u"c", u""};
        std::vector<Record> result;
        result.reserve(kRecords);
        // Record 1 pairs "hogar" with word 1 * 7 + 3 = 10, "mañana", and has type "a". As 7 and 48
        // share no factor, the second column also goes through all 48 words before the records
        // repeat.
        for (std::size_t i = 0; i < kRecords; ++i)
            result.push_back({kWords[i % kWords.size()], kWords[(i * 7 + 3) % kWords.size()],
                              kTypes[i % kTypes.size()]});
        return result;
    }();
    return records;
}

// Built on the first call and kept for the whole run, so the readers' input and the size used for
// the rates are the same bytes.
const std::string &fileBytes()
{
    static const std::string bytes = [] {
        std::string result;
        for (const Record &record : spanishRecords())
            appendRecord(result, record);
        return result;
    }();
    return bytes;
}

// A fresh folder per benchmark, removed when it ends.
class BenchmarkDirectory
{
public:
    // The random number keeps runs at the same time apart; create_directories would accept a
    // folder that exists already.
    BenchmarkDirectory()
        : path_(fs::temp_directory_path() / ("pares-benchmark-" + std::to_string(std::random_device()())))
    {
        fs::create_directories(path_);
    }
    ~BenchmarkDirectory() { fs::remove_all(path_); }
    BenchmarkDirectory(const BenchmarkDirectory &) = delete;
    BenchmarkDirectory &operator=(const BenchmarkDirectory &) = delete;

    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

void readDataFileFromDisk(benchmark::State &state)
{
    BenchmarkDirectory directory;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before DataFile opens it.
    std::ofstream(DataFilePath(directory.path()), std::ios::binary) << fileBytes();
    DataFile file(ProgramFolder::at(directory.path()));
    Record record;
    for (auto _ : state) {
        file.OpenDataFileForReading();
        int records = 0;
        // The count is tested first, so the end of the file is not asked for after the last
        // expected record. A file that ends early leaves the count short, which is reported below.
        while (records < kRecords && !file.AtEndOfDataFile()) {
            file.ReadRecord(record);
            ++records;
        }
        file.CloseDataFile();
        if (records != kRecords)
            state.SkipWithError("the file did not read back whole");
        // Nothing else uses the words read, so this keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(record.word1.data());
    }
    // Google Benchmark turns this total into the "bytes_per_second" counter that ReadRateKeeper
    // looks up.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes().size()));
}
BENCHMARK(readDataFileFromDisk)->Unit(benchmark::kMillisecond);

void readInMemory(benchmark::State &state)
{
    Record record;
    for (auto _ : state) {
        // The source and the reader are made anew for each pass, as one pass uses up the bytes.
        // Set beside the benchmark above, this shows what going through the file adds.
        MemoryByteSource source(fileBytes());
        FieldReader reader(source);
        int records = 0;
        while (records < kRecords && !reader.atEnd()) {
            reader.readRecord(record);
            ++records;
        }
        if (records != kRecords)
            state.SkipWithError("the bytes did not read back whole");
        benchmark::DoNotOptimize(record.word1.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes().size()));
}
BENCHMARK(readInMemory)->Unit(benchmark::kMillisecond);

void saveDataFile(benchmark::State &state)
{
    BenchmarkDirectory directory;
    DataFile file(ProgramFolder::at(directory.path()));
    for (auto _ : state) {
        file.OpenDataFileForWriting();
        for (const Record &record : spanishRecords())
            file.WriteRecord(record);
        // The failure is caught here so that CloseDataFile still runs after it and the benchmark
        // ends with an error instead of ending the process.
        try {
            file.CommitSave();
        } catch (const StepFailed &) {
            state.SkipWithError("the save failed");
        }
        file.CloseDataFile();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes().size()));
}
// Waiting for the disk takes no CPU time, so the save is measured by the wall clock.
BENCHMARK(saveDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the rate of reading through the data file.
class ReadRateKeeper : public MedianReporter
{
public:
    std::optional<double> bytesPerSecond() const { return bytesPerSecond_; }

protected:
    void keep(const Run &run) override
    {
        // The other two benchmarks report a byte rate as well, and without this test the last of
        // them would replace the figure wanted.
        if (run.run_name.function_name != "readDataFileFromDisk")
            return;
        if (const auto found = run.counters.find("bytes_per_second"); found != run.counters.end())
            bytesPerSecond_ = found->second.value;
    }

private:
    // Stays empty when the disk reader was filtered out or failed, which main prints as not
    // measured.
    std::optional<double> bytesPerSecond_;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the arguments it knows, so whatever is left is a mistake and stops
    // the run before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ReadRateKeeper figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();
    // In megabytes of 10^6 bytes; Google Benchmark's own column counts 2^20.
    const char *goal = "reading a 32,768-record file through the data file";
    if (const std::optional<double> rate = figures.bytesPerSecond()) {
        const double megabytesPerSecond = *rate / 1e6;
        std::printf("\ngoal %s: %.0f MB/s (at least %.0f MB/s) %s\n", goal, megabytesPerSecond,
                    kLeastMegabytesPerSecond, megabytesPerSecond >= kLeastMegabytesPerSecond ? "met" : "NOT MET");
    } else {
        std::printf("\ngoal %s: not measured in this run\n", goal);
    }
    return 0;
}
