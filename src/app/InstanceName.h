#pragma once

#include <QString>

#include <filesystem>

// The socket path under which the instance holding a folder's list listens:
// one per user and per folder, whatever link the folder was reached through.
// It lies in $XDG_RUNTIME_DIR when that is a folder only this user can enter,
// and in the temporary folder otherwise, where only this user's socket counts.
QString instanceServerName(const std::filesystem::path &executableDirectory);
