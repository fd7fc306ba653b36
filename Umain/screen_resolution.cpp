#include "Umain/screen_resolution.h"

#include <optional>
#include <string_view>

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace brokval {

namespace {

xcb_screen_t* FirstScreen(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// Whether the X resources carry an Xft.dpi line, which Qt then uses itself.
bool HasXftDpiResource(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr) return false;
    const std::string_view resources(static_cast<const char*>(xcb_get_property_value(reply)),
                                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    bool found = false;
    std::size_t start = 0;
    while (!found && start < resources.size()) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) end = resources.size();
        found = resources.substr(start, end - start).starts_with("Xft.dpi:");
        start = end + 1;
    }
    free(reply);
    return found;
}

std::optional<double> XServerPixelsPerInch() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    xcb_screen_t* screen = FirstScreen(connection);
    if (screen == nullptr || screen->width_in_millimeters == 0) return std::nullopt;
    if (HasXftDpiResource(connection, screen->root)) return std::nullopt;
    return screen->width_in_pixels * 25.4 / screen->width_in_millimeters;
}

}  // namespace

int ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !qEnvironmentVariableIsSet("QT_FONT_DPI")) {
        if (const std::optional<double> server = XServerPixelsPerInch())
            return qRound(*server / screen->devicePixelRatio());
    }
    return qRound(screen->logicalDotsPerInch());
}

}  // namespace brokval
