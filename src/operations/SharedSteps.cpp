#include "operations/SharedSteps.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/Window.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Record = std::array<std::u16string, 3>;

bool anyFieldFilled(const Record &record)
{
    return std::any_of(record.begin(), record.end(), [](const std::u16string &field) { return !field.empty(); });
}

void storeRecord(LoadBuffer &buffer, int row, const Record &record)
{
    for (int cell = 0; cell < static_cast<int>(record.size()); ++cell)
        buffer.setCell(row, cell, record[static_cast<std::size_t>(cell)]);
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

void ReadDataFile(Window &window)
{
    LoadBuffer &buffer = window.values.loadBuffer;
    DataFile &file = window.dataFile;

    // 1.
    file.OpenDataFileForReading();
    // 2. A file longer than the buffer loads its first rows. The fields are
    // read into one record used again and again, then copied into the row.
    Record record;
    int i = 0;
    for (; i < LoadBuffer::RowCount; ++i) {
        if (file.AtEndOfDataFile())
            break;
        // A record cut short by the end of the file keeps the fields it has
        // and leaves the others empty.
        for (std::u16string &field : record)
            field.clear();
        try {
            file.ReadRecord(record[0], record[1], record[2]);
        } catch (const StepFailed &) {
            // A read error is no end of the file: the count stays as it was,
            // so that a later save cannot drop the records not read.
            if (!file.AtEndOfDataFile())
                throw;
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

void FillListsFromBuffer(Window &window)
{
    const int rowCount = window.values.recordCount.value();
    const LoadBuffer &buffer = window.values.loadBuffer;
    window.List1.appendAll(column(buffer, 0, rowCount));
    window.List2.appendAll(column(buffer, 1, rowCount));
    window.List3.appendAll(column(buffer, 2, rowCount));
}

void SetLastRowFromRecordCount(Window &window)
{
    window.values.lastRow = static_cast<std::int16_t>(window.values.recordCount.value() - 1);
}

void SelectFirstRow(Window &window)
{
    try {
        window.List1.setSelectedIndex(0);
        window.List2.setSelectedIndex(0);
        window.List3.setSelectedIndex(0);
    } catch (const StepFailed &) {
        // No row 0: the lists stay without a selection.
    }
}
