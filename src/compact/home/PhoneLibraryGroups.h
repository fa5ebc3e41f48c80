#pragma once

// The compact Home tab's library by subject: the four sort choices, the groups the list draws
// (one per subject, the recordings without a subject, or, in a library without subjects, one
// plain group), their counts and which are open, from the application's recordings and subjects
// and the list's search, star filter and the stored fold of the no-subject group.
//
// Groups point into the recordings and subjects they were made from: they are valid while those
// lists are, and are made again when those lists change. Sorting is done apart from grouping so
// that a list re-grouped for each typed character is sorted only when its order changes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/EnumTable.h"
#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::compact {

enum class PhoneLibrarySort { newest, oldest, name, duration };
NEVO_ENUM_TEXTS(PhoneLibrarySort, {PhoneLibrarySort::newest, "Newest"}, {PhoneLibrarySort::oldest, "Oldest"},
                {PhoneLibrarySort::name, "Name"}, {PhoneLibrarySort::duration, "Duration"});
inline constexpr auto kAllPhoneLibrarySorts = enums::allCases<PhoneLibrarySort>();

struct PhoneLibraryGroup {
    struct Subject {
        const store::LibraryPatient* patient = nullptr;
    };
    struct NoSubject {};
    struct All {};
    std::variant<Subject, NoSubject, All> kind;
    // The recordings the group stands for after search and star filtering, also when folded.
    std::int64_t count = 0;
    // What the group shows under its header, in list order; empty when folded.
    std::vector<const Recording*> recordings;
    bool isOpen = true;

    // "subject-<UUID>", "no-subject" or "all".
    std::string id() const;
    const store::LibraryPatient* subject() const;
    // Kinds equal when both are the same subject record, or both no subject, or both all;
    // recordings compare by value.
    bool operator==(const PhoneLibraryGroup& other) const;
};

// The recordings in the sort's order: newest or oldest import, name A to Z (the library's order
// codes 0, 1 and 2), or longest first with equal lengths in name order.
std::vector<const Recording*> sortedForLibrary(const std::vector<Recording>& recordings,
                                               PhoneLibrarySort sort);

// The groups of recordings already in their order. A search is active when the text trimmed of
// white space and line breaks is not empty; while it or the star filter is on, every group is
// open. A subject group is kept even when empty; a no-subject group only with a count, the plain
// group only with recordings.
std::vector<PhoneLibraryGroup> libraryGroups(const std::vector<const Recording*>& sorted,
                                             const std::vector<store::LibraryPatient>& patients,
                                             std::string_view searchText, bool starredOnly,
                                             bool noSubjectFolded);

// Both steps at once.
std::vector<PhoneLibraryGroup> libraryGroups(const std::vector<Recording>& recordings,
                                             const std::vector<store::LibraryPatient>& patients,
                                             PhoneLibrarySort sort, std::string_view searchText,
                                             bool starredOnly, bool noSubjectFolded);

}  // namespace nevo::compact
