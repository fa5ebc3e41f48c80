/*
 * Moves one guide page through its trail of places and keeps the search state in step with it. The
 * last place in the trail is the one shown, and an empty trail means the start page. The caller
 * sets the query first and then calls queryChanged, which refills or empties the hits; shownHits
 * applies the two filters afresh at each call, and chosenHit and moveChosen count within that
 * filtered list.
 */
#include "guide/GuideNavigation.h"

#include <algorithm>

namespace nevo::guide {

void Navigation::open(const Place& place) {
    if (place.kind == Place::Kind::area) {
        expanded.insert(place.area);
    } else if (place.kind == Place::Kind::entry) {
        listMode = place.key.mode;
        if (const std::optional<Area> area = guide_->area(place.key)) {
            expanded.insert(*area);
            // Positions count from 0, so 10 is the eleventh title, the first one beyond
            // kColumnListShown.
            if (const std::optional<std::size_t> at = guide_->position(place.key); at && *at >= 10)
                showsAll.insert(*area);
        }
    }
    // Opening the place already shown adds no second step for goBack, though the lists above are
    // still unfolded.
    if (!trail.empty() && trail.back() == place) return;
    trail.push_back(place);
}

void Navigation::goBack() {
    if (trail.empty()) return;
    const Place last = trail.back();
    trail.pop_back();
    if (last.kind == Place::Kind::search) clearSearch();
}

void Navigation::goToGuideStart() {
    trail.clear();
    clearSearch();
}

void Navigation::clearSearch() {
    if (!query.empty()) query.clear();
    hits.clear();
    resultMode.reset();
    resultArea.reset();
    chosenResult = 0;
}

void Navigation::queryChanged() {
    const auto isSearch = [](const Place& p) { return p.kind == Place::Kind::search; };
    if (!guideQueryWords(query).empty()) {
        hits = searchGuide(*guide_, query);
        chosenResult = 0;
        const auto last = std::find_if(trail.rbegin(), trail.rend(), isSearch);
        // base() points just after the last search place, so that place stays and only those
        // opened after it go.
        if (last != trail.rend())
            trail.erase(last.base(), trail.end());
        else
            trail.push_back(Place::searchResults());
        return;
    }
    const auto first = std::find_if(trail.begin(), trail.end(), isSearch);
    // Without a search place, first is the end and nothing is erased.
    trail.erase(first, trail.end());
    hits.clear();
    resultMode.reset();
    resultArea.reset();
    chosenResult = 0;
}

std::optional<Place> Navigation::lastPlace() const {
    if (trail.empty()) return std::nullopt;
    return trail.back();
}

std::vector<const SearchHit*> Navigation::shownHits() const {
    std::vector<const SearchHit*> shown;
    for (const SearchHit& hit : hits) {
        if (resultMode && hit.entry->mode != *resultMode) continue;
        if (resultArea && hit.area != resultArea) continue;
        shown.push_back(&hit);
    }
    return shown;
}

const SearchHit* Navigation::chosenHit() const {
    const std::vector<const SearchHit*> shown = shownHits();
    if (shown.empty()) return nullptr;
    // A filter set later can leave fewer hits than chosenResult counts: 7 with three hits shown
    // gives index 2.
    return shown[static_cast<std::size_t>(std::clamp(chosenResult, 0, static_cast<int>(shown.size()) - 1))];
}

void Navigation::moveChosen(int step) {
    const std::vector<const SearchHit*> shown = shownHits();
    if (shown.empty()) return;
    chosenResult = std::clamp(chosenResult + step, 0, static_cast<int>(shown.size()) - 1);
}

}  // namespace nevo::guide
