/*
 * Rewrites portable shortcut text for the screen by splitting it at "+", renaming Meta and joining
 * it again. One entry point keeps the order of the parts and handles sequences; the other sorts
 * the modifiers of a single combination and falls back to the first for text it cannot sort.
 */
#include "kit/ShortcutText.h"

#include <vector>

namespace nevo::kit {

namespace {

// The "+"-separated parts of one key combination; a "+" key at the end is a part of its own.
std::vector<std::string_view> parts(std::string_view combination) {
    // The views point into the caller's text, which must outlive the list.
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (from < combination.size()) {
        const std::size_t plus = combination.find('+', from);
        if (plus == std::string_view::npos) {
            out.push_back(combination.substr(from));
            break;
        }
        // In "Ctrl++" the first "+" ends "Ctrl" and the search resumes at the second, which is
        // found at once and so is the key.
        if (plus == from) {  // the key "+" itself
            out.push_back(combination.substr(from, 1));
            from = plus + 1;
            // The separator after a "+" key is skipped, so "++A" gives "+" and "A".
            if (from < combination.size() && combination[from] == '+') ++from;
            continue;
        }
        out.push_back(combination.substr(from, plus - from));
        from = plus + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string_view>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += '+';
        out.append(list[i]);
    }
    return out;
}

}  // namespace

std::string withSuperKey(std::string_view keys) {
    std::string out;
    std::size_t from = 0;
    while (from <= keys.size()) {
        const std::size_t comma = keys.find(", ", from);
        const std::string_view combination =
            keys.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        // Splitting at ", " comes first, so a Meta that opens a later combination is a part of its
        // own and is renamed.
        std::vector<std::string_view> list = parts(combination);
        for (std::string_view& part : list)
            if (part == "Meta") part = "Super";
        out += joined(list);
        if (comma == std::string_view::npos) break;
        out += ", ";
        from = comma + 2;
    }
    return out;
}

std::string shownShortcutText(std::string_view portable) {
    const std::vector<std::string_view> list = parts(portable);
    if (list.empty()) return {};
    bool super = false, ctrl = false, alt = false, shift = false;
    // The last part is the key and is not tested as a modifier. "Ctrl+K, Ctrl+S" has the middle
    // part "K, Ctrl", which is no modifier, so the text keeps its order.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const std::string_view part = list[i];
        if (part == "Meta" || part == "Super")
            super = true;
        else if (part == "Ctrl")
            ctrl = true;
        else if (part == "Alt")
            alt = true;
        else if (part == "Shift")
            shift = true;
        else
            return withSuperKey(portable);  // not a plain combination: its own words, Meta renamed
    }
    std::string out;
    if (super) out += "Super+";
    if (ctrl) out += "Ctrl+";
    if (alt) out += "Alt+";
    if (shift) out += "Shift+";
    // A lone "Meta" has no modifiers before it and arrives here as the key.
    const std::string_view key = list.back();
    out.append(key == "Meta" ? std::string_view("Super") : key);
    return out;
}

}  // namespace nevo::kit
