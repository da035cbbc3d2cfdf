#pragma once

#include <filesystem>

// "Datos.txt" in the directory that holds the program's executable.
std::filesystem::path DataFilePath(const std::filesystem::path &executableDirectory);

// The folder of the running executable, found from the executable itself as
// bytes, so that no text conversion can fail; empty when it cannot be found.
std::filesystem::path executableDirectory();
