#pragma once

// The offscreen platform's screen at a size a test chooses (its own is 800 x 600 points), for the
// tests of the application window, whose first size and place follow its screen. Called from a
// test class's static initMain(), before the application is made:
//
//     static void initMain() { nevo::testing::useOffscreenScreen({1440, 900}); }
//
// Only the offscreen platform (QT_QPA_PLATFORM unset or "offscreen") is given the screen; under
// another platform the test finds the screen it has (see screenIs).

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <fstream>

#include "base/Files.h"

namespace nevo::testing {

inline void useOffscreenScreen(QSize size) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return;
    static const nevo::files::ScopedTempDirectory folder("offscreen-screen");
    const std::filesystem::path file = folder.path() / "screen.json";
    // Without window frames, so a window's place is the one the application gave it.
    std::ofstream(file) << "{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"Test\", \"x\": 0, "
                           "\"y\": 0, \"width\": "
                        << size.width() << ", \"height\": " << size.height()
                        << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray::fromStdString(file.string()));
}

// Whether the primary screen is the one asked for (a test that needs it skips otherwise).
inline bool screenIs(QSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->size() == size;
}

}  // namespace nevo::testing
