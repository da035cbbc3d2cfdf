// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

// Plugins come from Qt's own folder and from QT_PLUGIN_PATH, never from the
// program's folder, where anyone who may add to a shared program folder could
// put one. Called before the application object exists.
void keepProgramFolderOutOfPluginSearch(const std::filesystem::path &executableDirectory);
