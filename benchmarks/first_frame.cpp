#include "FormSetup.h"

#include "ui/Form1.h"

#include <QApplication>

#include <cstring>
#include <memory>

// Starts as the program does, without a data file, or with a bare window of
// its size ("bare"), and exits once the first frame is painted, so that the
// start of a whole process can be timed.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    const ExecutableFolder folder;
    const std::unique_ptr<QWidget> window = bare ? makeBareWindow() : std::make_unique<Form1>(folder.path());
    return showUntilExposed(*window) ? 0 : 1;
}
