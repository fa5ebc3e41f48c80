#pragma once

// A shortcut as the screen shows it: Qt's native text of the key sequence, with the Meta modifier
// named Super as this desktop names it. Code and tests keep the portable form ("Meta+Ctrl+S").

#include <QKeySequence>
#include <QString>

#include <string_view>

// "Super+Ctrl+S" for Meta+Ctrl+S; empty for an empty sequence.
QString nativeShortcutText(const QKeySequence& sequence);
// The same from a portable text ("Meta+Ctrl+S"); empty when the text names no key.
QString nativeShortcutText(const QString& portable);
QString nativeShortcutText(std::string_view portable);
