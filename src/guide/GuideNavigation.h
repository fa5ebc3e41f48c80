#pragma once

// The navigation state of one guide page: the trail of places (the last one shown, none for the
// start page), what the areas column lists, and the search with its hits, filters and chosen result.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "guide/GuideSearch.h"

namespace nevo::guide {

struct Place {
    enum class Kind { area, newTopics, entry, search };
    Kind kind = Kind::newTopics;
    Area area = Area::gettingStarted;  // for `area`
    Key key;                           // for `entry`

    static Place ofArea(Area a) { return {Kind::area, a, {}}; }
    static Place newTopicsPage() { return {Kind::newTopics, Area::gettingStarted, {}}; }
    static Place ofEntry(Key k) { return {Kind::entry, Area::gettingStarted, std::move(k)}; }
    static Place searchResults() { return {Kind::search, Area::gettingStarted, {}}; }

    bool operator==(const Place& other) const {
        if (kind != other.kind) return false;
        if (kind == Kind::area) return area == other.area;
        if (kind == Kind::entry) return key == other.key;
        return true;
    }
};

class Navigation {
public:
    explicit Navigation(const Guide& guide) : guide_(&guide) {}

    const Guide& guide() const { return *guide_; }

    std::vector<Place> trail;
    std::string query;
    Mode listMode = Mode::topics;
    std::set<Area> expanded;
    std::set<Area> showsAll;
    std::optional<Mode> resultMode;
    std::optional<Area> resultArea;
    int chosenResult = 0;
    std::vector<SearchHit> hits;

    void open(const Place& place);
    void goBack();
    void goToGuideStart();
    void clearSearch();
    void queryChanged();

    std::optional<Place> lastPlace() const;
    std::vector<const SearchHit*> shownHits() const;
    const SearchHit* chosenHit() const;
    void moveChosen(int step);

private:
    const Guide* guide_;
};

}  // namespace nevo::guide
