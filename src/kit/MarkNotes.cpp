/*
 * Builds the note lists behind the info marks and decides which way back and which close button a
 * column page shows. navigationPlace classifies a page, NavigationPlaceReport filters out repeats,
 * and columnPageChrome takes such a place as input.
 */
#include "kit/MarkNotes.h"

#include <algorithm>

namespace nevo::kit {

std::vector<MarkNote> headingMarkNotes(const std::optional<std::string>& info,
                                       const std::vector<MarkNote>& notes) {
    std::vector<MarkNote> out;
    if (info && !info->empty()) out.push_back({*info, *info});
    out.insert(out.end(), notes.begin(), notes.end());
    return out;
}

std::vector<MarkNote> distinctMarkNotes(const std::string& ownID, const std::optional<std::string>& info,
                                        const std::vector<MarkNote>& notes) {
    std::vector<MarkNote> out;
    if (info && !info->empty()) out.push_back({ownID, *info});
    for (const MarkNote& note : notes) {
        // Compares with everything listed so far, the own note included, so of several notes with
        // one text the first stays, even when their ids differ.
        const bool listed =
            std::any_of(out.begin(), out.end(), [&](const MarkNote& n) { return n.text == note.text; });
        if (!listed) out.push_back(note);
    }
    return out;
}

NavigationPlace navigationPlace(bool inStack, int index) {
    if (!inStack || index < 0) return NavigationPlace::standalone;
    return index == 0 ? NavigationPlace::root : NavigationPlace::pushed;
}

std::optional<NavigationPlace> NavigationPlaceReport::report(NavigationPlace place) {
    // An empty reported_ equals no place, so the first call gets through, standalone included.
    if (reported_ == place) return std::nullopt;
    reported_ = place;
    return place;
}

ColumnPageChrome columnPageChrome(bool isPresented, std::optional<NavigationPlace> place, bool hasBackTitle,
                                  bool hasColumnBack) {
    ColumnPageChrome chrome;
    // The place is tested before it is read; an unknown one leaves the close button off.
    chrome.showsClose = isPresented && place && *place != NavigationPlace::pushed;
    if (hasBackTitle && isPresented && place == NavigationPlace::pushed) {
        chrome.back = ColumnBackKind::dismiss;
    } else if (!isPresented && hasColumnBack) {
        chrome.back = ColumnBackKind::columnBack;
    }
    return chrome;
}

}  // namespace nevo::kit
