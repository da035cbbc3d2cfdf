#include "operations/SharedSteps.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

bool anyFieldFilled(const Record &record)
{
    return !record.word1.empty() || !record.word2.empty() || !record.type.empty();
}

void storeFirstFields(LoadBuffer &buffer, int row, const Record &record, int fieldCount)
{
    const std::u16string *fields[] = {&record.word1, &record.word2, &record.type};
    for (int cell = 0; cell < fieldCount; ++cell)
        buffer.setCell(row, cell, *fields[cell]);
}

void storeRecord(LoadBuffer &buffer, int row, const Record &record)
{
    storeFirstFields(buffer, row, record, 3);
}

std::vector<std::u16string_view> column(const LoadBuffer &buffer, int cell, int rowCount)
{
    std::vector<std::u16string_view> items;
    items.reserve(static_cast<std::size_t>(rowCount));
    for (int j = 0; j < rowCount; ++j)
        items.push_back(buffer.cell(j, cell));
    return items;
}

} // namespace

void ReadDataFile(PairListWindow &window)
{
    LoadBuffer &buffer = window.values.loadBuffer;
    DataFile &file = window.dataFile;

    file.OpenDataFileForReading();
    // Read record by record into the buffer's rows; a file longer than the
    // buffer loads its first rows. The fields are read into one record used
    // again and again, then copied into the row.
    Record record;
    int i = 0;
    for (; i < LoadBuffer::RowCount; ++i) {
        if (file.AtEndOfDataFile())
            break;
        // A record cut short by the end of the file keeps the fields it has
        // and leaves the others empty.
        record.word1.clear();
        record.word2.clear();
        record.type.clear();
        try {
            file.ReadRecord(record);
        } catch (const StepFailed &) {
            // A read error is no end of the file: the count stays as it was,
            // so that a later save cannot drop the records not read, and the
            // fields read whole keep their new texts.
            if (!file.AtEndOfDataFile()) {
                storeFirstFields(buffer, i, record, file.FieldsReadOfRecord());
                throw;
            }
            if (anyFieldFilled(record)) {
                storeRecord(buffer, i, record);
                ++i;
            }
            break;
        }
        storeRecord(buffer, i, record);
    }
    window.values.recordCount.set(i);
}

void FillListsFromBuffer(PairListWindow &window)
{
    const int rowCount = window.values.recordCount.value();
    const LoadBuffer &buffer = window.values.loadBuffer;
    std::array<std::vector<std::u16string_view>, 3> columns;
    try {
        // Room in all three lists before any grows, so that they fill whole
        // or not at all and keep the same count.
        failingAsStep([&] {
            for (int cell = 0; cell < 3; ++cell)
                columns[static_cast<std::size_t>(cell)] = column(buffer, cell, rowCount);
        });
        window.List1.reserveFor(columns[0]);
        window.List2.reserveFor(columns[1]);
        window.List3.reserveFor(columns[2]);
    } catch (const StepFailed &) {
        // Recovery point: the lists cannot hold the rows read, so they get
        // none, and the count follows them, so that LastRow still matches.
        window.values.recordCount.set(0);
        return;
    }
    window.List1.appendAll(columns[0]);
    window.List2.appendAll(columns[1]);
    window.List3.appendAll(columns[2]);
}

void SetLastRowFromRecordCount(PairListWindow &window)
{
    window.values.lastRow = static_cast<std::int16_t>(window.values.recordCount.value() - 1);
}

void SelectFirstRow(PairListWindow &window)
{
    try {
        window.List1.setSelectedIndex(0);
        window.List2.setSelectedIndex(0);
        window.List3.setSelectedIndex(0);
    } catch (const StepFailed &) {
        // No row 0: the lists stay without a selection.
    }
}
