// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/PluginFolders.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

void keepProgramFolderOutOfPluginSearch(const std::filesystem::path &executableDirectory)
{
    // While the application object is built, Qt adds the executable's folder to
    // the plugin folders it knew before, then takes out only what was taken out
    // of those. So the folder joins them for a moment, through QT_PLUGIN_PATH,
    // and is taken out. It is named by a descriptor, since a ':' in its own name
    // would split it.
    const int folder = ::open(executableDirectory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    const QString folderPath = QString("/proc/self/fd/%1").arg(folder);
    const bool userPathSet = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    const QByteArray userPath = qgetenv("QT_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", QFile::encodeName(folderPath) + ':' + userPath);
    QCoreApplication::libraryPaths();
    QCoreApplication::removeLibraryPath(folderPath);
    if (userPathSet)
        qputenv("QT_PLUGIN_PATH", userPath);
    else
        qunsetenv("QT_PLUGIN_PATH");
    ::close(folder);
}
