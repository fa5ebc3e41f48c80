/*
 * Works out the texts, choices and widths of the guide's pages from a built Guide, with no state
 * of its own. New topics pass through a chain: the running version is reduced, isNewEntry compares
 * each topic's release with it, newGuideTopics collects the matches and featuredNewTopics picks at
 * most four of them. The entry pointers in those lists point into the Guide, so it must outlive
 * them.
 */
#include "guide/GuidePages.h"

#include <algorithm>
#include <cmath>

#include <unicode/unistr.h>

#include "base/Text.h"
#include "kit/ReleaseTag.h"

namespace nevo::guide {

std::span<const Job> startJobs() {
    static constexpr Job jobs[] = {
        {"waveform.path.ecg", "Open and review a recording",
         "Import, page through the traces, choose a montage.", Mode::guide, "Review Signal"},
        {"chart.xyaxis.line", "Analyse a stretch of a recording",
         "Start Analysis, choose the range and a module.", Mode::topics,
         "Start Analysis: Range, Channels and Module in One Panel"},
        {"slider.horizontal.3", "Prepare the signal", "Mark bad channels, preview a filter, save a run.",
         Mode::guide, "Preprocess Signal"},
        {"shippingbox", "Hand off to MATLAB or Python", "Create a Research Handoff for MNE or EEGLAB.",
         Mode::guide, "MNE / EEGLAB / Python Handoff"},
        {"rectangle.stack", "Work with several pages at once",
         "Tabs, comparisons and pages that fill the window.", Mode::topics,
         "Pages in Tabs: Modules, Handoffs and Preprocess Signal"},
    };
    return jobs;
}

// These titles are compared whole with Entry::title, so a title changed in the content must be
// changed here too, or that topic loses its preferred place.
std::span<const std::string_view> featuredTopicTitles() {
    static constexpr std::string_view titles[] = {
        "Pages in Tabs: Modules, Handoffs and Preprocess Signal",
        "Start Analysis: Range, Channels and Module in One Panel",
        "Compare Side by Side: Two Recordings in One Tab",
        "Draw on the Traces",
    };
    return titles;
}

std::string currentGuideVersion(std::string_view runningVersion) {
    return kit::normalizedReleaseVersion(std::string(runningVersion));
}

bool isNewEntry(const Entry& entry, std::string_view runningVersion) {
    const std::string current = currentGuideVersion(runningVersion);
    // Without the test for an empty version, a release that also reduces to nothing would count as
    // new.
    return entry.addedIn && !current.empty() && kit::normalizedReleaseVersion(*entry.addedIn) == current;
}

std::vector<const Entry*> newGuideTopics(const Guide& guide, std::string_view runningVersion) {
    std::vector<const Entry*> out;
    for (const Entry& entry : guide.entries(Mode::topics))
        if (isNewEntry(entry, runningVersion)) out.push_back(&entry);
    return out;
}

// Takes the preferred titles first, in their own order and only if they are new, then fills up
// from the end of the new topics. With two preferred titles among six new topics, the other two
// places go to the last topics in the list not yet taken.
std::vector<const Entry*> featuredNewTopics(const Guide& guide, std::string_view runningVersion) {
    const std::vector<const Entry*> candidates = newGuideTopics(guide, runningVersion);
    std::vector<const Entry*> result;
    for (std::string_view title : featuredTopicTitles()) {
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const Entry* e) { return e->title == title; });
        if (found != candidates.end()) result.push_back(*found);
    }
    for (auto it = candidates.rbegin(); it != candidates.rend() && result.size() < 4; ++it)
        if (std::find(result.begin(), result.end(), *it) == result.end()) result.push_back(*it);
    // Matters only if the preferred titles grow beyond four, as the loop above stops at four by
    // itself.
    if (result.size() > 4) result.resize(4);
    return result;
}

// Gives the first non-empty part between colons: "Start Analysis: Range, Channels" becomes "Start
// Analysis". Leading colons are skipped, and a title of nothing but colons comes back whole.
std::string shortGuideTitle(std::string_view title) {
    std::size_t start = 0;
    while (start < title.size()) {
        const std::size_t colon = title.find(':', start);
        const std::size_t end = colon == std::string_view::npos ? title.size() : colon;
        if (end > start) return std::string(title.substr(start, end - start));
        start = end + 1;
    }
    return std::string(title);
}

// A word is a run of characters without whitespace. Each text is counted by itself, so the end of
// one point and the start of the next never merge into one word. Section titles are not counted.
int readingMinutes(const Entry& entry) {
    std::size_t words = 0;
    auto count = [&](std::string_view text) {
        const icu::UnicodeString unicode = text::unicode(text);
        bool inWord = false;
        for (std::int32_t i = 0; i < unicode.length();) {
            const UChar32 c = unicode.char32At(i);
            // A character outside the basic plane takes two UTF-16 units, so the step follows its
            // length.
            i += U16_LENGTH(c);
            const bool space = text::isWhitespace(static_cast<char32_t>(c));
            if (!space && !inWord) ++words;
            inWord = !space;
        }
    };
    count(entry.summary);
    for (const Section& section : entry.sections)
        for (const std::string& point : section.points) count(point);
    // Adding 199 makes the whole-number division round up: 200 words give 1 minute and 201 give 2,
    // while an entry without words still gets 1.
    return std::max(1, static_cast<int>((words + 199) / 200));
}

std::string metaLine(const Guide& guide, const Entry& entry) {
    std::string line(modeWord(entry.mode));
    // An entry that no area lists simply has no area part in its line.
    if (const std::optional<Area> area = guide.area(entry.key()))
        line += " | " + guideShownTitle(toRaw(*area));
    line += " | " + std::to_string(readingMinutes(entry)) + " min read";
    return line;
}

bool isStepSection(const Section& section) {
    static const std::string_view titles[] = {"How to use it", "Actions", "Steps", "How to do it"};
    return section.figure.has_value() ||
           std::find(std::begin(titles), std::end(titles), section.title) != std::end(titles);
}

// Kinds with no entries are left out of the list: two guides, one topic and no tasks give "3
// entries: 2 guides, 1 topic".
std::string areaCountLine(const Guide& guide, Area area) {
    const std::size_t g = guide.areaEntries(area, Mode::guide).size();
    const std::size_t t = guide.areaEntries(area, Mode::topics).size();
    const std::size_t k = guide.areaEntries(area, Mode::tasks).size();
    std::vector<std::string> parts;
    auto part = [&](std::size_t n, const char* one, const char* many) {
        if (n > 0) parts.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
    };
    part(g, "guide", "guides");
    part(t, "topic", "topics");
    part(k, "task", "tasks");
    std::string line = std::to_string(g + t + k) + " entries: ";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : "") + parts[i];
    return line;
}

std::string groupTitle(Mode mode) {
    return mode == Mode::guide ? "Guides" : std::string(toRaw(mode));
}

std::string showAllLabel(std::size_t count, std::optional<Mode> firstMode) {
    // Stays "topics" for Mode::topics and also when no mode is given.
    const char* noun = "topics";
    if (firstMode == Mode::guide) noun = "guides";
    if (firstMode == Mode::tasks) noun = "tasks";
    return "Show all " + std::to_string(count) + " " + noun;
}

namespace layout {

double searchFieldWidth(double width) {
    // Without this, a width of zero would clamp to 180 instead of the full 300.
    if (width <= 0) return 300;
    // The share takes effect between the limits: a width of 700 gives 238, while 1000 would give
    // 340 and is held at 300.
    return std::clamp(0.34 * width, 180.0, 300.0);
}

double startColumnWidth(double width) {
    // The 64 is taken off before the limits apply: 800 gives 736, widths below 344 stay at 280 and
    // those above 1024 at 960.
    return std::min(std::max(width - 64, 280.0), 960.0);
}

}  // namespace layout

}  // namespace nevo::guide
