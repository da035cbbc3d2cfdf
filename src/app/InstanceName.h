#pragma once

#include <QString>

#include <filesystem>

// The name in the instance folder under which the instance holding a folder's
// list listens: one per folder, whatever link the folder was reached through.
QString instanceName(const std::filesystem::path &executableDirectory);
