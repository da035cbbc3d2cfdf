#pragma once

#include <filesystem>

// "Datos.txt" in the directory that holds the program's executable.
std::filesystem::path DataFilePath(const std::filesystem::path &executableDirectory);

// The folder of the running executable, found from the executable itself as
// the platform gives it (bytes on Linux, UTF-16 on Windows), so that no text
// conversion can fail; empty when it cannot be found. Each platform's
// PlatformFiles.cpp has it.
std::filesystem::path executableDirectory();
