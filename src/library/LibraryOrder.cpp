/*
 * Puts recordings and subjects in the library's order and finds the recordings that match a search
 * text. Sorting goes through comparison functions that end in tie-breakers, so equal dates or
 * names still give a steady list. Searching trims the text, builds one NameSearch for it and asks
 * that object about each recording's display name and anonymized id; a blank text matches
 * everything. Names are compared with ICU collation, with simpler comparisons to fall back on. The
 * collator is kept per thread and a search object carries state, so parallel searches need one
 * object per worker.
 */
#include "library/LibraryOrder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include <unicode/coll.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>

#include "base/FramePool.h"
#include "base/Text.h"

namespace nevo::library {
namespace {

// Letter case ignored, accents and other marks counted, digits one by one.
std::unique_ptr<icu::Collator> makeNameCollator() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return nullptr;
    // Secondary strength stops before letter case: "eeg" equals "EEG", while "e" and "é" still
    // differ.
    c->setStrength(icu::Collator::SECONDARY);
    // With normalization on, an accented letter compares the same whether stored as one character
    // or as a letter plus a combining mark.
    c->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    if (U_FAILURE(status)) return nullptr;
    return c;
}

// Built on a thread's first use and kept for that thread, since creating a collator is costly. A
// failed creation is kept too: the result is then null for that thread and callers must check it.
icu::Collator* nameCollator() {
    thread_local const std::unique_ptr<icu::Collator> collator = makeNameCollator();
    return collator.get();
}

// Reduces any comparison result to -1, 0 or 1, because string_view::compare promises no more than
// the sign.
int sign(int v) {
    return (v > 0) - (v < 0);
}

int byteOrder(std::string_view a, std::string_view b) {
    return sign(a.compare(b));
}

int compareIds(const Uuid& a, const Uuid& b) {
    return byteOrder(a.text(), b.text());
}

// Keys that are not numbers would break the sort's ordering: they tie with each other and
// follow every number.
int compareKeys(double a, double b) {
    const bool nanA = std::isnan(a), nanB = std::isnan(b);
    // With a not a number and b = 5 this gives 1 - 0 = 1, so a comes after b; with both not
    // numbers it gives 0.
    if (nanA || nanB) return static_cast<int>(nanA) - static_cast<int>(nanB);
    return (a > b) - (a < b);
}

double keyOf(const Recording& r, RecordingSortKey key) {
    return key == RecordingSortKey::durationSeconds ? r.durationSeconds : static_cast<double>(r.channelCount);
}

bool isPrintableAscii(std::string_view text) {
    // Bytes of multi-byte UTF-8 characters fail this test whether char is signed (negative, below
    // 0x20) or unsigned (above 0x7E).
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A case-insensitive, accent-sensitive substring search for one pattern over many texts.
class NameSearch {
public:
    explicit NameSearch(std::string_view pattern) : pattern_(text::unicode(text::nfc(pattern))) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> base = makeNameCollator();
        // StringSearch takes a RuleBasedCollator, so the general collator is cast and its
        // ownership moved to collator_. The release that follows keeps base from deleting the same
        // object.
        auto* ruleBased = dynamic_cast<icu::RuleBasedCollator*>(base.get());
        if (ruleBased == nullptr) return;
        collator_.reset(ruleBased);
        base.release();
        // The single space is a placeholder: ICU refuses an empty text, and isIn sets the real one
        // before searching.
        search_ = std::make_unique<icu::StringSearch>(pattern_, icu::UnicodeString(u" "), collator_.get(),
                                                      nullptr, status);
        if (U_FAILURE(status)) search_.reset();
        foldedPattern_ = pattern_;
        foldedPattern_.foldCase();
        if (isPrintableAscii(pattern)) {
            std::string lowered(pattern);
            for (char& c : lowered) c = lowerAscii(c);
            asciiPattern_ = std::move(lowered);
        }
    }

    // Tries the cheapest method first: plain ASCII, then the collation search, then case folding.
    // Not const, because the collation search changes its text and position; one object must not
    // be used by two threads at once.
    bool isIn(std::string_view text) {
        if (text.empty()) return false;
        // Printable ASCII on both sides: every character has its own primary weight and letter case
        // is the only difference the collation ignores, so the plain case-blind search gives the same
        // answer without building a search over the text.
        if (asciiPattern_ && isPrintableAscii(text)) {
            const auto at =
                std::search(text.begin(), text.end(), asciiPattern_->begin(), asciiPattern_->end(),
                            [](char a, char b) { return lowerAscii(a) == b; });
            return at != text.end();
        }
        const icu::UnicodeString subject = text::unicode(text);
        if (search_) {
            UErrorCode status = U_ZERO_ERROR;
            search_->setText(subject, status);
            if (U_SUCCESS(status)) {
                const int32_t at = search_->first(status);
                if (U_SUCCESS(status)) return at != USEARCH_DONE;
            }
        }
        // Reached when the collation search could not be built or failed on this text. Folding
        // still ignores letter case.
        icu::UnicodeString folded = subject;
        folded.foldCase();
        return folded.indexOf(foldedPattern_) >= 0;
    }

private:
    icu::UnicodeString pattern_;
    icu::UnicodeString foldedPattern_;
    std::optional<std::string> asciiPattern_;  // lower case, for a pattern of printable ASCII
    // Declared before search_, which uses this collator without owning it. Members are destroyed
    // in reverse order, so the search goes first.
    std::unique_ptr<icu::RuleBasedCollator> collator_;
    std::unique_ptr<icu::StringSearch> search_;
};

bool matches(NameSearch& search, const Recording& r) {
    return search.isIn(r.displayName) || search.isIn(r.anonymizedRecordingId);
}

}  // namespace

// Codes 0 to 2 are cast directly and so depend on the enumerators' numeric values. Anything from 3
// up reads as nameDescending, so 7 does too, and a negative code gives none.
std::optional<RecordingSortOrder> recordingSortOrder(int code) {
    if (code < 0) return std::nullopt;
    if (code >= 3) return RecordingSortOrder::nameDescending;
    return static_cast<RecordingSortOrder>(code);
}

int compareRecordingNames(std::string_view a, std::string_view b) {
    icu::Collator* collator = nameCollator();
    if (collator == nullptr) return byteOrder(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // A failed comparison falls back to bytes, so the caller still gets an order.
    if (U_FAILURE(status)) return byteOrder(a, b);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

bool recordingSortPrecedes(const Recording& a, const Recording& b, RecordingSortOrder order) {
    switch (order) {
        case RecordingSortOrder::importedNewestFirst:
            if (a.importedAt != b.importedAt) return a.importedAt > b.importedAt;
            break;
        case RecordingSortOrder::importedOldestFirst:
            if (a.importedAt != b.importedAt) return a.importedAt < b.importedAt;
            break;
        case RecordingSortOrder::nameAscending:
        case RecordingSortOrder::nameDescending:
            break;
    }
    // The name decides next in every order; only nameDescending reads it Z to A.
    if (const int byName = compareRecordingNames(a.displayName, b.displayName); byName != 0)
        return order == RecordingSortOrder::nameDescending ? byName > 0 : byName < 0;
    // Names that differ only in case, such as "Nap" and "nap", tie above; the newer import then
    // comes first, in the name orders of either direction. In the import orders the dates are
    // already equal here, so the id decides.
    if (a.importedAt != b.importedAt) return a.importedAt > b.importedAt;
    return compareIds(a.id, b.id) < 0;
}

void sortRecordings(std::vector<Recording>& recordings, RecordingSortOrder order) {
    std::stable_sort(recordings.begin(), recordings.end(), [order](const Recording& a, const Recording& b) {
        return recordingSortPrecedes(a, b, order);
    });
}

bool patientSortPrecedes(const store::LibraryPatient& a, const store::LibraryPatient& b) {
    return store::LibraryPatient::libraryOrder(a, b);
}

// Stable, so subjects that libraryOrder does not tell apart keep their incoming order.
void sortPatients(std::vector<store::LibraryPatient>& patients) {
    std::stable_sort(patients.begin(), patients.end(), patientSortPrecedes);
}

// Takes the list by value so that matching recordings can be moved out instead of copied. The
// incoming order is kept, and a blank search returns the list unchanged.
std::vector<Recording> recordingsMatchingSearch(std::vector<Recording> recordings,
                                                std::string_view searchText) {
    const std::string_view trimmed = text::trimmedWhitespace(searchText);
    if (trimmed.empty()) return recordings;
    NameSearch search(trimmed);
    std::vector<Recording> kept;
    for (auto& r : recordings)
        if (matches(search, r)) kept.push_back(std::move(r));
    return kept;
}

// Builds a new search at each call. For many recordings, RecordingSearch or recordingSearchFlags
// reuses one.
bool recordingMatchesSearch(const Recording& recording, std::string_view searchText) {
    const std::string_view trimmed = text::trimmedWhitespace(searchText);
    if (trimmed.empty()) return true;
    NameSearch search(trimmed);
    return matches(search, recording);
}

// Wraps NameSearch, which is local to this source, so that RecordingSearch can hold one without
// exposing it or the ICU types.
class RecordingSearch::Matcher {
public:
    explicit Matcher(std::string_view pattern) : search(pattern) {}
    NameSearch search;
};

RecordingSearch::RecordingSearch(std::string_view searchText) {
    const std::string_view trimmed = text::trimmedWhitespace(searchText);
    // A blank text leaves matcher_ empty, which the two match methods read as "everything
    // matches".
    if (!trimmed.empty()) matcher_ = std::make_unique<Matcher>(trimmed);
}

// Defined here, where Matcher is a complete type and can be deleted.
RecordingSearch::~RecordingSearch() = default;

bool RecordingSearch::matches(const Recording& recording) {
    // The qualified name is needed: plain "matches" would find this member function instead of the
    // free one.
    return !matcher_ || nevo::library::matches(matcher_->search, recording);
}

bool RecordingSearch::matchesName(std::string_view name) {
    return !matcher_ || matcher_->search.isIn(name);
}

std::vector<std::uint8_t> recordingSearchFlags(const std::vector<const Recording*>& recordings,
                                               std::string_view searchText) {
    // One byte per recording, not vector<bool>: the workers below write neighbouring flags at the
    // same time, and packed bits would share a byte.
    std::vector<std::uint8_t> flags(recordings.size(), 1);
    const std::string_view trimmed = text::trimmedWhitespace(searchText);
    if (trimmed.empty()) return flags;
    constexpr std::size_t kChunk = 256;
    // Below 1024 recordings (4 * 256) the calling thread does it all.
    if (recordings.size() < 4 * kChunk) {
        RecordingSearch search(trimmed);
        for (std::size_t i = 0; i < recordings.size(); ++i) flags[i] = search.matches(*recordings[i]) ? 1 : 0;
        return flags;
    }
    // A pool of its own: the shared one may be busy with a viewer's window, which the list would
    // then wait for.
    static FramePool pool([] {
        // May be 0 when the count is unknown. 8 processors give 3, 2 give 1, and 1 or 0 give 0.
        const unsigned processors = std::thread::hardware_concurrency();
        return processors > 1 ? std::min(3u, processors - 1) : 0u;
    }());
    // One slot per worker, filled when that worker takes its first chunk, so no search object is
    // shared between threads.
    std::vector<std::unique_ptr<RecordingSearch>> searches(pool.workers());
    // Rounds up: 1100 recordings give (1100 + 255) / 256 = 5 chunks, the last one covering 1024 to
    // 1099.
    const std::size_t chunks = (recordings.size() + kChunk - 1) / kChunk;
    pool.run(chunks, [&](std::size_t chunk, unsigned worker) {
        auto& search = searches[worker];
        if (!search) search = std::make_unique<RecordingSearch>(trimmed);
        const std::size_t end = std::min(recordings.size(), (chunk + 1) * kChunk);
        // Chunks cover separate index ranges, so the writes need no lock.
        for (std::size_t i = chunk * kChunk; i < end; ++i) flags[i] = search->matches(*recordings[i]) ? 1 : 0;
    });
    return flags;
}

// None for duration and channels, which have no RecordingSortOrder; recordingsInLibraryOrder then
// sorts by key.
std::optional<RecordingSortOrder> recordingSortOrder(const LibrarySort& sort) {
    switch (sort.column) {
        case LibrarySort::Column::imported:
            return sort.ascending ? RecordingSortOrder::importedOldestFirst
                                  : RecordingSortOrder::importedNewestFirst;
        case LibrarySort::Column::name:
            return sort.ascending ? RecordingSortOrder::nameAscending : RecordingSortOrder::nameDescending;
        case LibrarySort::Column::duration:
        case LibrarySort::Column::channels:
            break;
    }
    return std::nullopt;
}

std::vector<Recording> sortRecordingsByKey(const std::vector<Recording>& recordings, bool ascending,
                                           RecordingSortKey key) {
    std::vector<Recording> byName = recordings;
    sortRecordings(byName, RecordingSortOrder::nameAscending);
    // Ranks by name are worked out once, so a tie on the key costs a lookup instead of another
    // collation. Both lists hold the same ids, so at() finds each one.
    std::unordered_map<Uuid, std::size_t> position;
    for (std::size_t i = 0; i < byName.size(); ++i) position.emplace(byName[i].id, i);

    std::vector<Recording> sorted = recordings;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Recording& a, const Recording& b) {
        // Only the key follows the direction: recordings with equal keys read A to Z in both.
        // Descending also turns round the place of keys that are not numbers, which then come
        // first.
        if (const int c = compareKeys(keyOf(a, key), keyOf(b, key)); c != 0) return ascending ? c < 0 : c > 0;
        return position.at(a.id) < position.at(b.id);
    });
    return sorted;
}

std::vector<Recording> recordingsInLibraryOrder(std::vector<Recording> recordings, const LibrarySort& sort) {
    // Date and name columns are sorted in place; the other two go through sortRecordingsByKey,
    // which returns a new list.
    if (const auto order = recordingSortOrder(sort)) {
        sortRecordings(recordings, *order);
        return recordings;
    }
    const RecordingSortKey key = sort.column == LibrarySort::Column::duration
                                     ? RecordingSortKey::durationSeconds
                                     : RecordingSortKey::channelCount;
    return sortRecordingsByKey(recordings, sort.ascending, key);
}

}  // namespace nevo::library
