#pragma once

// The records of a workspace window's tabs: the tab identity, the kinds that tab limits count and
// the notice of a refusal, the selection and comparison tab records, the home sections and the
// library sort. Values only; the window's state and its operations are WorkspaceModel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Uuid.h"

namespace nevo::workspace {

// One tab of the tab bar. Home carries no identifier (it is nil); two tabs are equal when case
// and identifier are.
struct WorkspaceTab {
    enum class Case { home, recording, selection, compare, page };

    Case kind = Case::home;
    Uuid id;  // the recording's id, or the id of the selection, comparison or page tab record

    static WorkspaceTab home() { return {}; }
    static WorkspaceTab recording(const Uuid& recordingID) { return {Case::recording, recordingID}; }
    static WorkspaceTab selection(const Uuid& tabID) { return {Case::selection, tabID}; }
    static WorkspaceTab compare(const Uuid& tabID) { return {Case::compare, tabID}; }
    static WorkspaceTab page(const Uuid& tabID) { return {Case::page, tabID}; }

    bool isHome() const { return kind == Case::home; }
    bool operator==(const WorkspaceTab&) const = default;
    auto operator<=>(const WorkspaceTab&) const = default;

    // "home", "recording:<UUID>", ... : a stable text for lists and QML.
    std::string key() const;
    static std::optional<WorkspaceTab> fromKey(std::string_view key);
};

// The kinds that tab limits count, in this order.
enum class WorkspaceTabKind { recording, temporary, comparison, page };
inline constexpr std::array<WorkspaceTabKind, 4> allWorkspaceTabKinds{
    WorkspaceTabKind::recording, WorkspaceTabKind::temporary, WorkspaceTabKind::comparison,
    WorkspaceTabKind::page};

// 12, 6, 3 and 8.
int tabLimit(WorkspaceTabKind kind);
// "recordings", "temporary tabs", "comparisons", "page tabs".
std::string_view tabLimitWords(WorkspaceTabKind kind);

// The last refusal by a tab limit; every refusal is a new notice (a fresh id).
struct WorkspaceTabLimitNotice {
    Uuid id;
    WorkspaceTabKind kind = WorkspaceTabKind::recording;

    bool operator==(const WorkspaceTabLimitNotice&) const = default;
};

// "You can have up to 12 recordings open. Close one to open another."
std::string tabLimitMessage(const WorkspaceTabLimitNotice& notice);
// "Tab limit reached. " followed by the message: the spoken announcement of a refusal.
std::string tabLimitAnnouncement(const WorkspaceTabLimitNotice& notice);

// A temporary tab with chosen traces of one recording; with a run set, a cleaned-run tab.
struct WorkspaceSelectionTab {
    Uuid id;
    Uuid recordingID;
    std::vector<std::string> traceIDs;         // in order
    std::vector<std::int64_t> channelIndexes;  // in order
    std::optional<Uuid> cleanedRunID;
    std::optional<std::string> cleanedTitle;  // "ICA cleaned" or "Preprocessed"

    bool operator==(const WorkspaceSelectionTab&) const = default;
};

// Two recordings side by side; each side's viewer session is kept under its own session id.
struct WorkspaceCompareTab {
    Uuid id;
    Uuid leftRecordingID;
    Uuid rightRecordingID;
    Uuid leftSessionID;
    Uuid rightSessionID;

    bool operator==(const WorkspaceCompareTab&) const = default;
};

// The sections of the sidebar, in this order.
enum class HomeSection { library, analysis, workspace, settings, userGuide };
NEVO_ENUM_TEXTS(HomeSection, {HomeSection::library, "Library"}, {HomeSection::analysis, "Analysis"},
                {HomeSection::workspace, "Workspace"}, {HomeSection::settings, "Settings"},
                {HomeSection::userGuide, "User Guide"});
inline constexpr auto allHomeSections = enums::allCases<HomeSection>();
// Only the five raw values exactly (letter case and spaces included).
inline std::optional<HomeSection> homeSectionFromRaw(std::string_view raw) {
    return enums::parse<HomeSection>(raw);
}

// The sort of the library list.
struct LibrarySort {
    enum class Column { imported, name, duration, channels };

    Column column = Column::imported;
    bool ascending = false;

    bool operator==(const LibrarySort&) const = default;
};
NEVO_ENUM_TEXTS(LibrarySort::Column, {LibrarySort::Column::imported, "imported"},
                {LibrarySort::Column::name, "name"}, {LibrarySort::Column::duration, "duration"},
                {LibrarySort::Column::channels, "channels"});
inline constexpr auto allLibrarySortColumns = enums::allCases<LibrarySort::Column>();

}  // namespace nevo::workspace

template <>
struct std::hash<nevo::workspace::WorkspaceTab> {
    // The case number, then the identifier.
    std::size_t operator()(const nevo::workspace::WorkspaceTab& tab) const noexcept;
};

template <>
struct std::hash<nevo::workspace::LibrarySort> {
    // The column's raw value, then the direction.
    std::size_t operator()(const nevo::workspace::LibrarySort& sort) const noexcept;
};
