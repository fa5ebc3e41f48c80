#pragma once

// What the guide's pages show, without a window: the start page's jobs and new topics, the
// article's reading time, meta line and crumbs, the area page's groups and count line, and the
// widths at which the layouts change.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guide/GuideContent.h"

namespace nevo::guide {

struct Job {
    std::string_view systemImage;
    std::string_view title;
    std::string_view detail;
    Mode mode;
    std::string_view target;
};
std::span<const Job> startJobs();
std::span<const std::string_view> featuredTopicTitles();

// major.minor of the running version ("1.2.0" -> "1.2"); empty when it has none.
std::string currentGuideVersion(std::string_view runningVersion);
// An entry is new when its release, reduced to major.minor, is the running one.
bool isNewEntry(const Entry& entry, std::string_view runningVersion);
std::vector<const Entry*> newGuideTopics(const Guide& guide, std::string_view runningVersion);
std::vector<const Entry*> featuredNewTopics(const Guide& guide, std::string_view runningVersion);
std::string shortGuideTitle(std::string_view title);

// Words of the summary and every point over 200, rounded up, at least 1.
int readingMinutes(const Entry& entry);
// "Topic | Viewer | 2 min read"
std::string metaLine(const Guide& guide, const Entry& entry);
bool isStepSection(const Section& section);

// The area page.
std::string areaCountLine(const Guide& guide, Area area);
std::string groupTitle(Mode mode);  // "Guides", "Topics", "Tasks"
// "Show all 9 guides"
std::string showAllLabel(std::size_t count, std::optional<Mode> firstMode);

// Widths (points) of the page shell and its pages.
namespace layout {
inline constexpr double kColumnWidth = 284;
inline bool columnBeside(double width) {
    return width >= 760;
}
inline bool showsOutline(double width) {
    return width - (columnBeside(width) ? kColumnWidth : 0) >= 860;
}
double searchFieldWidth(double width);
double startColumnWidth(double width);
inline int jobColumns(double column) {
    return column >= 640 ? 2 : 1;
}
inline int newTopicColumns(double column) {
    return column >= 860 ? 4 : 2;
}
inline bool areaPageWide(double width) {
    return width >= 700;
}
inline constexpr std::size_t kColumnListShown = 10;
inline constexpr std::size_t kGroupListShown = 8;
}  // namespace layout

}  // namespace nevo::guide
