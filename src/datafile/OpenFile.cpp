#include "OpenFile.h"

std::FILE *openFile(const std::filesystem::path &path, const char *mode)
{
    // Standard C++ has no wide-character fopen; on POSIX the native narrow
    // name is exact.
    return std::fopen(path.string().c_str(), mode);
}
