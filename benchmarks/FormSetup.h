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

// The bare window showing one line of text: the least that any window which
// shows text pays for the font set-up.
std::unique_ptr<QWidget> makeTextWindow();

// Shows the window and runs events until its first frame is painted. Returns
// false when the platform never exposes it.
bool showUntilExposed(QWidget &widget);

// Builds and shows one window once per run, so that loading fonts, the style
// and the platform is in no benchmark's figures.
void warmUpToolkit();
