/*
 * Turns the library into the groups the list shows. Recordings are first sorted as pointers, then
 * the search is run once over them, and the store's row builder lays out a flat run of headers and
 * recordings. One pass over those rows gathers the recordings under the header before them and
 * closes a group when the next header comes. Groups point to the caller's recordings and subjects
 * instead of copying them, so both lists must stay alive and unchanged while the groups are used.
 */
#include "compact/home/PhoneLibraryGroups.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "base/Text.h"
#include "library/LibraryOrder.h"

namespace nevo::compact {

// Depends on the kind and the subject's id alone, so a group keeps its id when it is folded,
// renamed or sorted differently.
std::string PhoneLibraryGroup::id() const {
    if (const auto* s = std::get_if<Subject>(&kind)) return "subject-" + s->patient->id.text();
    if (std::holds_alternative<NoSubject>(kind)) return "no-subject";
    return "all";
}

const store::LibraryPatient* PhoneLibraryGroup::subject() const {
    const auto* s = std::get_if<Subject>(&kind);
    return s ? s->patient : nullptr;
}

// Compares the records pointed to, not the addresses, so groups rebuilt from an equal but newly
// allocated list still compare equal. The kind is compared first, which makes it certain that the
// other side has a subject when this one does.
bool PhoneLibraryGroup::operator==(const PhoneLibraryGroup& other) const {
    if (kind.index() != other.kind.index()) return false;
    if (const auto* s = subject(); s && !(*s == *other.subject())) return false;
    if (count != other.count || isOpen != other.isOpen || recordings.size() != other.recordings.size())
        return false;
    for (std::size_t i = 0; i < recordings.size(); ++i)
        if (!(*recordings[i] == *other.recordings[i])) return false;
    return true;
}

// The pointers lead into the given vector and dangle once it is changed or destroyed. Stable
// sorting leaves recordings that tie in their library order.
std::vector<const Recording*> sortedForLibrary(const std::vector<Recording>& recordings,
                                               PhoneLibrarySort sort) {
    std::vector<const Recording*> out;
    out.reserve(recordings.size());
    for (const auto& r : recordings) out.push_back(&r);
    const auto byOrder = [](library::RecordingSortOrder order) {
        return [order](const Recording* a, const Recording* b) {
            return library::recordingSortPrecedes(*a, *b, order);
        };
    };
    switch (sort) {
        case PhoneLibrarySort::newest:
            std::stable_sort(out.begin(), out.end(),
                             byOrder(library::RecordingSortOrder::importedNewestFirst));
            break;
        case PhoneLibrarySort::oldest:
            std::stable_sort(out.begin(), out.end(),
                             byOrder(library::RecordingSortOrder::importedOldestFirst));
            break;
        case PhoneLibrarySort::name:
            std::stable_sort(out.begin(), out.end(), byOrder(library::RecordingSortOrder::nameAscending));
            break;
        case PhoneLibrarySort::duration: {
            // Name order first, then longest first: equal lengths keep their name order. A length that
            // is not a number follows every number.
            std::stable_sort(out.begin(), out.end(), byOrder(library::RecordingSortOrder::nameAscending));
            std::stable_sort(out.begin(), out.end(), [](const Recording* a, const Recording* b) {
                const bool nanA = std::isnan(a->durationSeconds), nanB = std::isnan(b->durationSeconds);
                // Two lengths that are not numbers count as equal, which keeps this a valid
                // ordering for the sort. Lengths 120, NaN, 300 come out as 300, 120, NaN.
                if (nanA || nanB) return !nanA && nanB;
                return a->durationSeconds > b->durationSeconds;
            });
            break;
        }
    }
    return out;
}

std::vector<PhoneLibraryGroup> libraryGroups(const std::vector<const Recording*>& sorted,
                                             const std::vector<store::LibraryPatient>& patients,
                                             std::string_view searchText, bool starredOnly,
                                             bool noSubjectFolded) {
    // A search of spaces alone trims to nothing and counts as no search, so it does not open
    // folded groups.
    const std::string_view trimmed = text::trimmedWhitespace(searchText);
    const bool searching = !trimmed.empty();
    const bool filtering = searching || starredOnly;

    // The library's search, made once for the whole list (on a few threads for a long one).
    std::unordered_map<const Recording*, bool> matched;
    // Results are keyed by the recording's address, with flags read in the order of the sorted
    // list. The lookup below works only for these same objects; a copy of a recording would not be
    // found and would count as no match.
    if (searching) {
        const auto flags = library::recordingSearchFlags(sorted, trimmed);
        matched.reserve(sorted.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) matched.emplace(sorted[i], flags[i] != 0);
    }
    const std::function<bool(const Recording&)> isMatch = [&matched](const Recording& r) {
        const auto found = matched.find(&r);
        return found != matched.end() && found->second;
    };
    const auto rows =
        store::buildLibraryRowRefs(sorted, patients, searching ? &isMatch : nullptr, trimmed, starredOnly);

    std::vector<PhoneLibraryGroup> groups;
    std::optional<PhoneLibraryGroup> pending;
    std::vector<const Recording*> collected;
    // Finishes the group being gathered. A folded group drops its recordings but keeps the count
    // from its header, so it can still show how many it holds. The clear also makes the moved-from
    // vector ready for the next group. Rows of subject A, two recordings, the no-subject header
    // and one recording close twice with a group: at the second header and after the loop.
    const auto close = [&] {
        if (pending) {
            if (pending->isOpen) pending->recordings = std::move(collected);
            groups.push_back(std::move(*pending));
            pending.reset();
        }
        collected.clear();
    };
    for (const auto& row : rows) {
        switch (row.kind) {
            case store::LibraryRowRef::Kind::patient: {
                close();
                // A search or the star filter opens the group whatever its stored fold, so matches
                // are not hidden; the stored value is left as it is.
                const bool folded = row.patient->isCollapsed.value_or(false) && !filtering;
                pending = PhoneLibraryGroup{
                    PhoneLibraryGroup::Subject{row.patient}, row.recordingCount, {}, !folded};
                break;
            }
            case store::LibraryRowRef::Kind::noPatientHeader: {
                close();
                const bool folded = noSubjectFolded && !filtering;
                pending = PhoneLibraryGroup{PhoneLibraryGroup::NoSubject{}, row.recordingCount, {}, !folded};
                break;
            }
            case store::LibraryRowRef::Kind::recording:
                // A recording before any header starts the ungrouped list, which has no header row
                // to supply a count.
                if (!pending) pending = PhoneLibraryGroup{PhoneLibraryGroup::All{}, 0, {}, true};
                collected.push_back(row.recording);
                break;
        }
    }
    // The count is taken from the gathered recordings, and this has to happen before close() moves
    // them away.
    if (pending && std::holds_alternative<PhoneLibraryGroup::All>(pending->kind)) {
        pending->count = static_cast<std::int64_t>(collected.size());
        pending->isOpen = true;
    }
    close();
    // A subject stays even with no recordings, while an empty no-subject or ungrouped list is
    // removed.
    std::erase_if(groups, [](const PhoneLibraryGroup& g) {
        if (std::holds_alternative<PhoneLibraryGroup::NoSubject>(g.kind)) return g.count < 1;
        if (std::holds_alternative<PhoneLibraryGroup::All>(g.kind)) return g.recordings.empty();
        return false;
    });
    return groups;
}

// The sorted vector is temporary, but the groups copy its pointers, which lead into `recordings`
// and so outlast it.
std::vector<PhoneLibraryGroup> libraryGroups(const std::vector<Recording>& recordings,
                                             const std::vector<store::LibraryPatient>& patients,
                                             PhoneLibrarySort sort, std::string_view searchText,
                                             bool starredOnly, bool noSubjectFolded) {
    return libraryGroups(sortedForLibrary(recordings, sort), patients, searchText, starredOnly,
                         noSubjectFolded);
}

}  // namespace nevo::compact
