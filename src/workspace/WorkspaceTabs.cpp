/*
 * Converts tab identities to text keys and back, supplies the tab limits with their messages, and
 * hashes tabs and library sorts for unordered containers. The two key functions share one table of
 * case names, so a key written by one can be read by the other. The limit messages take both
 * number and words from the functions here, so a changed limit shows up in the text too.
 */
#include "workspace/WorkspaceTabs.h"

#include "base/Numbers.h"

namespace nevo::workspace {

namespace {

// Must stay in the order of WorkspaceTab::Case, because key() indexes it by the enum value and
// fromKey() casts the index back.
constexpr std::array<std::string_view, 5> tabCaseNames{"home", "recording", "selection", "compare", "page"};

}  // namespace

std::string WorkspaceTab::key() const {
    if (kind == Case::home) return "home";
    return std::string(tabCaseNames[static_cast<std::size_t>(kind)]) + ":" + id.text();
}

std::optional<WorkspaceTab> WorkspaceTab::fromKey(std::string_view key) {
    if (key == "home") return home();
    const auto colon = key.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto name = key.substr(0, colon);
    // Starts at 1 because home is index 0 and was handled above; "home:" followed by an id
    // therefore matches nothing and gives none.
    for (std::size_t i = 1; i < tabCaseNames.size(); ++i) {
        if (tabCaseNames[i] != name) continue;
        const auto id = Uuid::parse(key.substr(colon + 1));
        // A known case name with an identifier that does not parse is refused as a whole, not
        // turned into a tab with a nil id.
        if (!id) return std::nullopt;
        return WorkspaceTab{static_cast<Case>(i), *id};
    }
    return std::nullopt;
}

int tabLimit(WorkspaceTabKind kind) {
    switch (kind) {
        case WorkspaceTabKind::recording:
            return 12;
        case WorkspaceTabKind::temporary:
            return 6;
        case WorkspaceTabKind::comparison:
            return 3;
        case WorkspaceTabKind::page:
            return 8;
    }
    return 0;
}

std::string_view tabLimitWords(WorkspaceTabKind kind) {
    switch (kind) {
        case WorkspaceTabKind::recording:
            return "recordings";
        case WorkspaceTabKind::temporary:
            return "temporary tabs";
        case WorkspaceTabKind::comparison:
            return "comparisons";
        case WorkspaceTabKind::page:
            return "page tabs";
    }
    return {};
}

std::string tabLimitMessage(const WorkspaceTabLimitNotice& notice) {
    return "You can have up to " + numbers::integer(tabLimit(notice.kind)) + " " +
           std::string(tabLimitWords(notice.kind)) + " open. Close one to open another.";
}

std::string tabLimitAnnouncement(const WorkspaceTabLimitNotice& notice) {
    return "Tab limit reached. " + tabLimitMessage(notice);
}

}  // namespace nevo::workspace

std::size_t std::hash<nevo::workspace::WorkspaceTab>::operator()(
    const nevo::workspace::WorkspaceTab& tab) const noexcept {
    const auto caseNumber = static_cast<std::size_t>(tab.kind);
    // Mixing in the case separates tabs of different kinds that share an id: an id hash of 10
    // gives 311 for a recording and 313 for a comparison.
    return std::hash<nevo::Uuid>()(tab.id) * 31 + caseNumber;
}

std::size_t std::hash<nevo::workspace::LibrarySort>::operator()(
    const nevo::workspace::LibrarySort& sort) const noexcept {
    const auto column = std::hash<std::string_view>()(nevo::enums::toRaw(sort.column));
    // The two directions of one column differ by 1: a column hash of 10 gives 311 ascending and
    // 310 descending.
    return column * 31 + (sort.ascending ? 1 : 0);
}
