// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/WindowActivation.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

QByteArray &startupIdOfThisStart()
{
    static QByteArray startupId;
    return startupId;
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

enum Atom : std::size_t {
    StartupId,
    Utf8String,
    ActiveWindow,
    StartupInfoBegin,
    StartupInfo,
    AtomCount
};
using Atoms = std::array<xcb_atom_t, AtomCount>;
constexpr std::array<const char *, AtomCount> kAtomNames = {"_NET_STARTUP_ID", "UTF8_STRING", "_NET_ACTIVE_WINDOW",
                                                            "_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO"};

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

// Asked all at once, so that the server is waited for once.
bool internAtoms(xcb_connection_t *connection, Atoms &atoms)
{
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    for (std::size_t i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, std::strlen(kAtomNames[i]), kAtomNames[i]);
    bool interned = true;
    for (std::size_t i = 0; i < AtomCount; ++i) {
        // Every reply is taken, so that none is left queued.
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        interned = interned && reply;
        if (reply)
            atoms[i] = reply->atom;
    }
    return interned;
}

// A top-level window on Qt's X11 connection, with what the messages about it need.
struct X11Window
{
    xcb_connection_t *connection;
    xcb_window_t root;
    xcb_window_t window;
    Atoms atoms;
};

std::optional<X11Window> x11WindowOf(QWidget &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    X11Window shown{x11->connection(), XCB_WINDOW_NONE, static_cast<xcb_window_t>(window.winId()), {}};
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> geometry(
        xcb_get_geometry_reply(shown.connection, xcb_get_geometry(shown.connection, shown.window), nullptr));
    if (!geometry || !internAtoms(shown.connection, shown.atoms))
        return std::nullopt;
    shown.root = geometry->root;
    return shown;
}

// The launch time the id ends in, "_TIME" and the X server's time, if it has one.
std::uint32_t launchTimeOf(const QByteArray &startupId)
{
    const qsizetype timeAt = startupId.lastIndexOf("_TIME");
    bool isTime = false;
    const std::uint32_t launchTime = timeAt < 0 ? 0 : startupId.mid(timeAt + 5).toUInt(&isTime);
    return isTime ? launchTime : XCB_CURRENT_TIME;
}

void sendToRoot(const X11Window &x11, std::uint32_t eventMask, const xcb_client_message_event_t &event)
{
    // xcb sends every event as the 32 bytes of a client message.
    xcb_send_event(x11.connection, 0, x11.root, eventMask, reinterpret_cast<const char *>(&event));
}

// The window manager reads the launch's startup id from the window it activates.
void handOnStartupId(const X11Window &x11, const QByteArray &startupId)
{
    xcb_change_property(x11.connection, XCB_PROP_MODE_REPLACE, x11.window, x11.atoms[StartupId], x11.atoms[Utf8String],
                        8, startupId.size(), startupId.constData());
}

// Asks the window manager to activate the window as of the launch: one that
// keeps windows from taking the focus gives it to an activation no older.
void askToActivate(const X11Window &x11, std::uint32_t launchTime)
{
    constexpr std::uint32_t kFromAnApplication = 1;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = x11.window;
    event.type = x11.atoms[ActiveWindow];
    event.data.data32[0] = kFromAnApplication;
    event.data.data32[1] = launchTime;
    event.data.data32[2] = XCB_WINDOW_NONE;
    sendToRoot(x11, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, event);
}

// A start that maps no window of its own leaves the launcher's feedback to the
// window it brings forward: startup notification's "remove", in pieces of 20
// bytes, the last one ending in a zero.
void endLaunchFeedback(const X11Window &x11, const QByteArray &startupId)
{
    constexpr qsizetype kPieceBytes = 20;
    QByteArray message = "remove: ID=";
    for (const char c : startupId) {
        if (c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    message += '\0';
    for (qsizetype sent = 0; sent < message.size(); sent += kPieceBytes) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = x11.window;
        event.type = sent == 0 ? x11.atoms[StartupInfoBegin] : x11.atoms[StartupInfo];
        std::memcpy(event.data.data8, message.constData() + sent, std::size_t(std::min(kPieceBytes, message.size() - sent)));
        sendToRoot(x11, XCB_EVENT_MASK_PROPERTY_CHANGE, event);
    }
    xcb_flush(x11.connection);
}

} // namespace

bool isActivationToken(QByteArrayView token)
{
    return !token.empty() && token.size() <= kLongestActivationToken
        && std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c <= '~'; });
}

void keepStartupIdOfThisStart()
{
    startupIdOfThisStart() = qgetenv("DESKTOP_STARTUP_ID");
}

QByteArray activationTokenOfThisStart()
{
    const QByteArray token = onX11() ? startupIdOfThisStart() : qgetenv("XDG_ACTIVATION_TOKEN");
    return isActivationToken(token) ? token : QByteArray();
}

void bringToFront(QWidget &window, const QByteArray &activationToken)
{
    std::optional<X11Window> x11;
    if (onWayland()) {
        if (activationToken.isEmpty()) {
            // Without a token no compositor lets a window come forward; every
            // one puts a window that is mapped anew in front.
            window.hide();
            window.show();
            return;
        }
        // Qt's xdg-shell activates with the token it finds here.
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    } else if (onX11() && !activationToken.isEmpty()) {
        x11 = x11WindowOf(window);
    }
    if (x11)
        handOnStartupId(*x11, activationToken);
    window.showNormal();
    window.raise();
    if (x11)
        askToActivate(*x11, launchTimeOf(activationToken));
    // Also for a window manager that knows no _NET_ACTIVE_WINDOW.
    window.activateWindow();
    if (x11)
        endLaunchFeedback(*x11, activationToken);
    // Used or refused, a token counts once.
    qunsetenv("XDG_ACTIVATION_TOKEN");
}
