#pragma once

// What the info marks of the kit's hosts list (panel headings, figure cards, column pages, group
// titles and boxes), and how a column page chooses its way back. Each host puts its own
// explanation first and then the notes handed up by its content; the hosts differ in whether
// notes repeating a text already listed are dropped.

#include <optional>
#include <string>
#include <vector>

namespace nevo::kit {

struct MarkNote {
    std::string id;
    std::string text;

    bool operator==(const MarkNote&) const = default;
};

// Panel heading, figure card and box: a note (id and text both `info`) when `info` is non-empty,
// then every handed-up note as it is.
std::vector<MarkNote> headingMarkNotes(const std::optional<std::string>& info,
                                       const std::vector<MarkNote>& notes);

// Column page (own note id "page") and group title (own note id "title"): the own note, then each
// handed-up note whose text is not listed yet.
std::vector<MarkNote> distinctMarkNotes(const std::string& ownID, const std::optional<std::string>& info,
                                        const std::vector<MarkNote>& notes);

// Where a page sits in a navigation stack.
enum class NavigationPlace { root, pushed, standalone };

// The place of a page from its navigation stack (absent: none) and its index in it.
NavigationPlace navigationPlace(bool inStack, int index);

// Reports each distinct place once: the first report, then only changes.
class NavigationPlaceReport {
public:
    std::optional<NavigationPlace> report(NavigationPlace place);
    std::optional<NavigationPlace> reported() const { return reported_; }

private:
    std::optional<NavigationPlace> reported_;
};

// The way back a column page offers.
enum class ColumnBackKind { none, dismiss, columnBack };

struct ColumnPageChrome {
    ColumnBackKind back = ColumnBackKind::none;
    bool showsClose = false;

    bool operator==(const ColumnPageChrome&) const = default;
};

// A presented page shows a close button at the root of its stack or outside one, and its back
// title (popping it) only when pushed; a page in a column uses the enclosing column's back
// action when there is one. Until its place is known a presented page shows neither.
ColumnPageChrome columnPageChrome(bool isPresented, std::optional<NavigationPlace> place, bool hasBackTitle,
                                  bool hasColumnBack);

}  // namespace nevo::kit
