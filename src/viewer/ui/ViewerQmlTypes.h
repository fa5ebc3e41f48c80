#pragma once

// The viewer's C++ types for QML. After registerViewerQmlTypes() (the app's central registration
// calls it; tests call it before loading QML):
//
//     import Nevoscan.Viewer 1.0
//
// WaveformRowsItem — the painted traces of the visible rows; it is fed from C++ (window, rows,
// their geometry and colours), QML only places it over the rows' trace area.

inline constexpr const char* viewerQmlUri = "Nevoscan.Viewer";

void registerViewerQmlTypes();
