#pragma once

// The colour a trace row is drawn in: a named row colour ("Orange", "Green", "Purple", "Red",
// "Teal"), else the workspace's trace blue of the appearance.

#include <QColor>
#include <optional>
#include <string>

inline QColor viewerTraceColour(const std::optional<std::string>& name, bool dark) {
    if (name == "Orange") return QColor(255, 149, 0);
    if (name == "Green") return QColor(52, 199, 89);
    if (name == "Purple") return QColor(175, 82, 222);
    if (name == "Red") return QColor(255, 59, 48);
    if (name == "Teal") return QColor(48, 176, 199);
    return dark ? QColor(0x6C, 0x9B, 0xFF) : QColor(0x1E, 0x5E, 0xFF);
}
