#include "DataFilePath.h"

std::filesystem::path DataFilePath(const std::filesystem::path &executableDirectory)
{
    return executableDirectory / kDataFileName;
}
