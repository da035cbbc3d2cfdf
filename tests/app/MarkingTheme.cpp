// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

// A platform theme plugin that only leaves a mark: the file named by
// MARKING_THEME_FILE, made as soon as the plugin is loaded. Its key is the
// offscreen platform's own theme name, so that Qt loads it wherever it finds it.
#include <qpa/qplatformthemeplugin.h>

#include <cstdio>
#include <cstdlib>

namespace {

const bool marked = [] {
    const char *path = std::getenv("MARKING_THEME_FILE");
    FILE *mark = path ? std::fopen(path, "w") : nullptr;
    return mark && std::fclose(mark) == 0;
}();

} // namespace

class MarkingTheme : public QPlatformThemePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "MarkingTheme.json")

public:
    QPlatformTheme *create(const QString &, const QStringList &) override { return nullptr; }
};

#include "MarkingTheme.moc"
