#pragma once

// The first-run welcome: its four pages, the rule that decides at launch whether it is shown,
// and the state of the wide layout's welcome card that pages through them.

#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Settings.h"

namespace nevo::app {

namespace welcome_keys {
inline constexpr std::string_view hasSeenWelcome = "hasSeenWelcomeIntroduction";
inline constexpr std::string_view hasAcceptedResearchBoundary = "hasAcceptedResearchBoundary";
}  // namespace welcome_keys

namespace WelcomeIntroduction {

enum class Picture { mark, formats, analysis, traces };
NEVO_ENUM_TEXTS(Picture, {Picture::mark, "mark"}, {Picture::formats, "formats"},
                {Picture::analysis, "analysis"}, {Picture::traces, "traces"});

struct Point {
    std::string symbol;
    std::string title;
    std::string detail;
    bool operator==(const Point&) const = default;
};

struct Page {
    int id = 0;
    std::string title;
    std::string line;
    Picture picture = Picture::mark;
    std::vector<Point> points;
    bool operator==(const Page&) const = default;
};

// The four pages in order. `deviceName` is the device word ("Mac" in both layouts), `importHint`
// chooses the line of page 1 and `guideInSidebar` the last point of page 3.
std::vector<Page> pages(std::string_view deviceName, bool importHint, bool guideInSidebar);

// Whether the welcome is shown at launch: never with "--ui-testing" or "--review-script" among
// the launch arguments, never once "hasSeenWelcomeIntroduction" holds true; otherwise only with
// an empty library and "hasAcceptedResearchBoundary" not true.
bool shouldShow(bool libraryHasRecordings, const std::vector<std::string>& arguments,
                const Settings& settings);

}  // namespace WelcomeIntroduction

// The wide welcome card: the page shown and what its controls read and do.
class WelcomeCardState {
public:
    explicit WelcomeCardState(int pageCount, int startPage = 0) : pageCount_(pageCount), page_(startPage) {}

    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    // The page drawn: `page` limited to the last one; -1 with no pages (nothing is drawn).
    int shownPage() const;
    bool isLastPage() const { return page_ + 1 == pageCount_; }
    // "Import Recordings" on the last page, "Continue" before it, with their identifiers.
    std::string primaryTitle() const;
    std::string primaryIdentifier() const;
    // "Page N of M" for the page dots.
    std::string dotsLabel() const;

    enum class Action { advanced, import };
    // The primary button: the next page, or the import on the last page.
    Action primary();

private:
    int pageCount_;
    int page_;
};

// "EEG Nevoscan <short version> (<build>)"; a missing version is an empty text, a missing build
// leaves out the parentheses.
std::string appVersionTitle(std::string_view shortVersion, std::string_view build);

}  // namespace nevo::app
