#pragma once

// The words this desktop shows for the keys of a shortcut. Shortcuts are written in Qt's portable
// form everywhere in the code ("Meta+Ctrl+S"); on screen the Meta modifier is the Super key, the
// name the keyboard and the desktop give it.

#include <string>
#include <string_view>

namespace nevo::kit {

// A shortcut text with each Meta modifier (and a lone Meta key) named Super: "Meta+Ctrl+S" reads
// "Super+Ctrl+S", "Meta+Ctrl+A, B" "Super+Ctrl+A, B". Every other part is kept as it is.
std::string withSuperKey(std::string_view keys);

// A portable shortcut ("Ctrl+Meta+Shift+F", modifiers in any order) as this desktop writes it:
// the modifiers in the order Super, Ctrl, Alt, Shift, then the key ("Super+Ctrl+Shift+F").
std::string shownShortcutText(std::string_view portable);

}  // namespace nevo::kit
