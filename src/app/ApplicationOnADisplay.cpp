// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/ApplicationOnADisplay.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What Qt says while it looks for a display waits, so that the one line of a
// start without one stands alone.
std::vector<HeldMessage> &heldMessages()
{
    static std::vector<HeldMessage> messages;
    return messages;
}

const char *valueOf(const char *variable)
{
    const char *value = std::getenv(variable);
    return value ? value : "unset";
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "pares: no display to open the window on (QT_QPA_PLATFORM %s, DISPLAY %s, WAYLAND_DISPLAY %s)\n",
                     valueOf("QT_QPA_PLATFORM"), valueOf("DISPLAY"), valueOf("WAYLAND_DISPLAY"));
        std::fflush(stderr);
        // Nothing has been read or shown yet, so nothing is left to end.
        std::_Exit(1);
    }
    heldMessages().push_back({type, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> applicationOnADisplay(int &argc, char **argv)
{
    qInstallMessageHandler(holdOrEnd);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const HeldMessage &message : heldMessages())
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()), message.text);
    heldMessages().clear();
    return application;
}
