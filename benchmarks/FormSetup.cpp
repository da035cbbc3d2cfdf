// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FormSetup.h"

#include "ui/DialogFont.h"
#include "ui/Form1.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Gives the benchmarks their windows, data files and memory reading. An ExecutableFolder holds the
// bytes that pairRecords builds, and its path is what a Form1 is opened on; showUntilExposed then
// turns the event loop by hand until the platform exposes the window. warmUpToolkit runs that
// whole chain once per process and needs a QApplication to exist first.
constexpr int kExposureTimeoutMs = 5000;

} // namespace

ExecutableFolder::ExecutableFolder(const QByteArray &dataFile)
{
    QFile file(directory_.filePath("Datos.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(dataFile) != dataFile.size())
        throw std::runtime_error("cannot write the data file for the benchmark");
}

std::filesystem::path ExecutableFolder::path() const
{
    return directory_.path().toStdU16String();
}

QByteArray ExecutableFolder::dataFile() const
{
    QFile file(directory_.filePath("Datos.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pairRecords(int count)
{
    static constexpr const char *kTypes[] = {"r", "c", "s"};
    QByteArray bytes;
    // The type turns with i % 3, so record 4 reads "canción4","corazón4","c" and ends in CR LF.
    // The escape \xF3 stops before the n, which is no hexadecimal digit.
    for (int i = 0; i < count; ++i) {
        // "canción" and "corazón" in Windows-1252.
        bytes += "\"canci\xF3n" + QByteArray::number(i) + "\",\"coraz\xF3n" + QByteArray::number(i) + "\",\""
            + kTypes[i % 3] + "\"\r\n";
    }
    return bytes;
}

std::unique_ptr<QWidget> makeBareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setGeometry(167, 98, 488, 396);
    return window;
}

namespace {

class FloorWindow : public QWidget
{
public:
    FloorWindow()
        : background_(":/background.gif")
    {
        setGeometry(167, 98, 488, 396);
        auto *caption = new QLabel(QStringLiteral("Palabra 1ª :"), this);
        caption->setGeometry(48, 24, 97, 25);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(dialogFont(12));
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawPixmap(0, 0, background_); }

private:
    QPixmap background_;
};

} // namespace

std::unique_ptr<QWidget> makeFloorWindow()
{
    return std::make_unique<FloorWindow>();
}

bool showUntilExposed(QWidget &widget)
{
    widget.show();
    const QDeadlineTimer deadline(kExposureTimeoutMs);
    // show() has created the native window, so windowHandle() is not null here. Exposure is tested
    // before the deadline, so a window exposed at the last moment still counts.
    while (!widget.windowHandle()->isExposed()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
    }
    // The expose event painted the first frame; what it posted, such as the
    // lists' delayed layout, runs now.
    QCoreApplication::processEvents();
    return true;
}

void warmUpToolkit()
{
    // The static keeps the outcome: later calls skip the work, and after a timeout each of them
    // throws at once without trying again.
    static const bool warm = [] {
        const ExecutableFolder folder(pairRecords(1));
        Form1 form(ProgramFolder::at(folder.path()));
        return showUntilExposed(form);
    }();
    if (!warm)
        throw std::runtime_error("the platform never showed the window");
}

long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The prefix is six characters long; stol skips the blanks after it and stops at the unit,
        // so "VmHWM:   20480 kB" gives 20480.
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    }
    return 0;
}
