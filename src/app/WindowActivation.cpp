#include "app/WindowActivation.h"

#include <QGuiApplication>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cstdint>

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt hands the xcb plugin's functions out as one generic pointer type.
template<typename Function, typename Generic>
Function asFunction(Generic generic)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(generic));
}

// The window manager reads the launch's startup id from the client leader, and
// gives the focus to an activation no older than the launch time the id ends in.
void handStartupIdToX11(QWidget &window, const QByteArray &startupId)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return;
    using SetStartupId = void (*)(const char *);
    if (auto setStartupId = asFunction<SetStartupId>(native->nativeResourceFunctionForIntegration("setstartupid")))
        setStartupId(startupId.constData());

    const qsizetype timeAt = startupId.lastIndexOf("_TIME");
    bool isTime = false;
    const std::uint32_t launchTime = timeAt < 0 ? 0 : startupId.mid(timeAt + 5).toUInt(&isTime);
    if (!isTime || !window.screen())
        return;
    using SetTime = void (*)(QScreen *, std::uint32_t);
    for (const char *setter : {"setapptime", "setappusertime"}) {
        if (auto setTime = asFunction<SetTime>(native->nativeResourceFunctionForScreen(setter)))
            setTime(window.screen(), launchTime);
    }
}

} // namespace

bool isActivationToken(QByteArrayView token)
{
    return !token.empty() && token.size() <= kLongestActivationToken
        && std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c <= '~'; });
}

QByteArray activationTokenOfThisStart()
{
    QByteArray token;
    if (onX11()) {
        // Qt's X11 connection takes DESKTOP_STARTUP_ID out of the environment when it opens.
        if (QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface())
            token = static_cast<const char *>(native->nativeResourceForIntegration("startupid"));
    } else {
        token = qgetenv("XDG_ACTIVATION_TOKEN");
    }
    return isActivationToken(token) ? token : QByteArray();
}

void bringToFront(QWidget &window, const QByteArray &activationToken)
{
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
        handStartupIdToX11(window, activationToken);
    }
    window.showNormal();
    window.raise();
    window.activateWindow();
    // Used or refused, a token counts once.
    qunsetenv("XDG_ACTIVATION_TOKEN");
}
