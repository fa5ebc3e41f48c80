#pragma once

// The library's C++ types for QML. After registerLibraryQmlTypes() (the app's central
// registration calls it; tests call it before loading QML):
//
//     import Nevoscan.Library 1.0
//
// LibraryPageController — the library page's rows, state and actions;
// RecordingColumnController — what the recording column shows for one recording;
// both made by the window model.
// The page itself is qrc:/library/ui/qml/LibraryPage.qml.

inline constexpr const char* libraryQmlUri = "Nevoscan.Library";

void registerLibraryQmlTypes();
