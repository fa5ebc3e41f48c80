#pragma once

// The one order of recordings and subjects, and the one recording search, of the whole app:
// the library, the new-tab and comparison menus, the compact library and every recording picker
// call these, so every list of recordings agrees. All of it is pure: the functions read only
// what they are given and change only the list they are handed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::library {

// The order sortRecordings applies; the numbers are the order codes callers pass around.
enum class RecordingSortOrder {
    importedNewestFirst = 0,
    importedOldestFirst = 1,
    nameAscending = 2,
    nameDescending = 3,
};
// The order of a code: 0 to 2 as numbered, 3 and every higher code name Z to A; none for a
// negative number (codes are unsigned).
std::optional<RecordingSortOrder> recordingSortOrder(int code);

// Recording names: the collation with letter case ignored (accents and marks still count),
// digits compared one by one ("Run 10" before "Run 2"). Negative, 0 or positive.
int compareRecordingNames(std::string_view a, std::string_view b);

// True when a comes strictly before b: the order's key, then the name A to Z, then the newer
// import, then the id text (plain code-point order). Total up to equal ids.
bool recordingSortPrecedes(const Recording& a, const Recording& b, RecordingSortOrder order);
void sortRecordings(std::vector<Recording>& recordings, RecordingSortOrder order);

// Pinned subjects first, then names as a file browser orders them (case ignored, digit runs by
// their value: "Subject 2" before "Subject 10"), then the older subject, then the id text.
bool patientSortPrecedes(const store::LibraryPatient& a, const store::LibraryPatient& b);
void sortPatients(std::vector<store::LibraryPatient>& patients);

// The recordings whose display name, or failing that anonymised id, contains the search text
// (trimmed of white space and line breaks) ignoring letter case, accents counting, in input
// order. A blank text hands the list back as it came (move it in to avoid a copy).
std::vector<Recording> recordingsMatchingSearch(std::vector<Recording> recordings,
                                                std::string_view searchText);
// The same test for one name: true for a blank search text.
bool recordingMatchesSearch(const Recording& recording, std::string_view searchText);

// The same test made once for many recordings (a list searched on every typed character).
class RecordingSearch {
public:
    explicit RecordingSearch(std::string_view searchText);
    ~RecordingSearch();
    RecordingSearch(const RecordingSearch&) = delete;
    RecordingSearch& operator=(const RecordingSearch&) = delete;
    // True for every recording while the text is blank.
    bool matches(const Recording& recording);
    // The test on one name alone (true while the text is blank).
    bool matchesName(std::string_view name);

private:
    class Matcher;
    std::unique_ptr<Matcher> matcher_;
};

// The same test for every recording of a list, as one flag per recording in list order (all set
// for a blank text). A long list is searched on a few threads, each with a search of its own (a
// search through the collation costs about a microsecond a name); the answers are the same.
std::vector<std::uint8_t> recordingSearchFlags(const std::vector<const Recording*>& recordings,
                                               std::string_view searchText);

// ---- the library list's sort --------------------------------------------------------------

// The column and direction the library list is sorted by; a new window starts with the newest
// import first.
struct LibrarySort {
    enum class Column { imported, name, duration, channels };
    Column column = Column::imported;
    bool ascending = false;

    bool operator==(const LibrarySort&) const = default;
};
// A column is made only from its exact raw text (same letter case, nothing around it).
NEVO_ENUM_TEXTS(LibrarySort::Column, {LibrarySort::Column::imported, "imported"},
                {LibrarySort::Column::name, "name"}, {LibrarySort::Column::duration, "duration"},
                {LibrarySort::Column::channels, "channels"});

// The sortRecordings order of the imported and name columns; none for duration and channels.
std::optional<RecordingSortOrder> recordingSortOrder(const LibrarySort& sort);

enum class RecordingSortKey { durationSeconds, channelCount };
// The recordings by the key, smaller first when ascending; equal keys keep the A to Z name
// order (nameAscending) in both directions. The given list is not changed.
std::vector<Recording> sortRecordingsByKey(const std::vector<Recording>& recordings, bool ascending,
                                           RecordingSortKey key);

// The library list's order for a sort: a total order, ties included.
std::vector<Recording> recordingsInLibraryOrder(std::vector<Recording> recordings, const LibrarySort& sort);

}  // namespace nevo::library
