#include "DataFilePath.h"

std::filesystem::path DataFilePath(const std::filesystem::path &executableDirectory)
{
    return executableDirectory / "Datos.txt";
}

std::filesystem::path executableDirectory()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute())
        return {};
    return executable.parent_path();
}
