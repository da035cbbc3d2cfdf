#pragma once

#include <cstdio>
#include <filesystem>

// std::fopen for a path; null when the file cannot be opened.
std::FILE *openFile(const std::filesystem::path &path, const char *mode);
