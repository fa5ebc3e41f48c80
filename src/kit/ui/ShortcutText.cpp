/*
 * Turns a shortcut into the text shown on screen: portable text is parsed into a key sequence
 * first, then Qt's native text goes through withSuperKey for the modifier's name.
 */
#include "kit/ui/ShortcutText.h"

#include "kit/ShortcutText.h"
#include "kit/ui/QtConversions.h"

QString nativeShortcutText(const QKeySequence& sequence) {
    return nevo::qt::text(
        nevo::kit::withSuperKey(nevo::qt::stdText(sequence.toString(QKeySequence::NativeText))));
}

QString nativeShortcutText(const QString& portable) {
    return nativeShortcutText(QKeySequence(portable, QKeySequence::PortableText));
}

QString nativeShortcutText(std::string_view portable) {
    return nativeShortcutText(QKeySequence(nevo::qt::text(portable), QKeySequence::PortableText));
}
