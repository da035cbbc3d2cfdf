// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

class QWidget;

// A fresh folder standing for the executable's directory, with a "Datos.txt"
// of the given bytes, or none.
class ExecutableFolder
{
public:
    ExecutableFolder() = default;
    explicit ExecutableFolder(const QByteArray &dataFile);

    std::filesystem::path path() const;
    QByteArray dataFile() const;

private:
    QTemporaryDir directory_;
};

// `count` records of distinct words with accented letters, as the program
// writes them.
QByteArray pairRecords(int count);

// A window with nothing in it, of the size and place of the program's.
std::unique_ptr<QWidget> makeBareWindow();

// The floor of any window of the program's look: the bare window painting the
// background picture from its corner and showing the first caption in the
// program's 12-point dialog font, so it pays for fontconfig, FreeType and the
// picture's decoding as the program does, and nothing else.
std::unique_ptr<QWidget> makeFloorWindow();

// Shows the window and runs events until its first frame is painted. Returns
// false when the platform never exposes it.
bool showUntilExposed(QWidget &widget);

// This process's peak resident memory in kilobytes (VmHWM), 0 when it cannot
// be read. Not getrusage: ru_maxrss keeps the parent's peak across exec.
long peakKilobytes();

// Builds and shows one window once per run, so that loading fonts, the style
// and the platform is in no benchmark's figures.
void warmUpToolkit();
