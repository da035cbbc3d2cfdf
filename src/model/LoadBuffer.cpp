#include "model/LoadBuffer.h"

#include "datafile/StepFailed.h"

#include <string>
#include <utility>

LoadBuffer::LoadBuffer()
    : rows_(RowCount)
{
}

LoadBuffer::Row &LoadBuffer::row(int index)
{
    return const_cast<Row &>(std::as_const(*this).row(index));
}

const LoadBuffer::Row &LoadBuffer::row(int index) const
{
    if (index < 0 || index >= RowCount)
        throw StepFailed("no row " + std::to_string(index) + " in the load buffer");
    return rows_[static_cast<std::size_t>(index)];
}
