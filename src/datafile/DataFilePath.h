#pragma once

#include <filesystem>

inline constexpr char kDataFileName[] = "Datos.txt";

// "Datos.txt" in the directory that holds the program's executable.
std::filesystem::path DataFilePath(const std::filesystem::path &executableDirectory);
