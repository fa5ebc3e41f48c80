/*
 * Keeps the library's subjects and lays them out with their recordings as a flat list of rows.
 * Names are cleaned and made unique with ICU text handling, and the subject list is loaded and
 * saved as one versioned JSON document. buildLibraryRowRefs does the grouping, filtering and
 * ordering on pointers into the caller's lists; LibraryRow::buildRows wraps it and copies the
 * results into rows that stand on their own.
 */
#include "store/LibraryPatient.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "base/Text.h"
#include "store/VerifiedDocuments.h"

namespace nevo::store {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kMaximumNameCharacters = 60;

// Turns each run of whitespace into one space and drops it at both ends: "  A \t B " becomes "A
// B".
icu::UnicodeString collapsedWhitespace(const icu::UnicodeString& text) {
    icu::UnicodeString out;
    bool pendingSpace = false;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        // Steps by whole code points, so a character stored as a surrogate pair is not split.
        i += U16_LENGTH(c);
        if (text::isWhitespace(static_cast<char32_t>(c))) {
            // The space is held back until another character follows, which drops trailing
            // whitespace; with nothing written yet there is no space to owe, which drops leading
            // whitespace.
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) out.append(static_cast<UChar>(' '));
        pendingSpace = false;
        out.append(c);
    }
    return out;
}

// The first `count` user-perceived characters.
icu::UnicodeString firstCharacters(const icu::UnicodeString& text, int32_t count) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator the text is returned uncut, as cutting by code units could split a
    // character.
    if (U_FAILURE(status)) return text;
    characters->setText(text);
    int32_t end = characters->first();
    for (int32_t n = 0; n < count; ++n) {
        const int32_t next = characters->next();
        // The text has fewer than count characters, so it is kept whole.
        if (next == icu::BreakIterator::DONE) return text;
        end = next;
    }
    return icu::UnicodeString(text, 0, end);
}

// Uses the root locale, so the result does not depend on the user's language settings.
std::string lowercased(std::string_view text) {
    icu::UnicodeString u = text::unicode(text);
    u.toLower(icu::Locale::getRoot());
    return text::utf8(u);
}

// Natural order ignoring case: numbers inside names compare by value.
int compareNames(const std::string& a, const std::string& b) {
    // Creating a collator is costly, so each thread makes one on first use and keeps it; sharing
    // none between threads avoids locking.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
        // Secondary strength still tells accents apart but ignores case. Numeric collation puts
        // "Subject 2" before "Subject 10".
        c->setStrength(icu::Collator::SECONDARY);
        c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        return c;
    }();
    // Without a collator the order falls back to plain byte comparison, where case matters and
    // "Subject 10" precedes "Subject 2".
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compareUTF8(icu::StringPiece(a), icu::StringPiece(b), status);
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

bool isTrue(const std::optional<bool>& flag) {
    return flag.value_or(false);
}

// Takes the list by value and reorders the copy; the stable partition keeps the given order within
// the pinned and the unpinned group.
std::vector<const Recording*> pinnedFirst(std::vector<const Recording*> list) {
    std::stable_partition(list.begin(), list.end(), [](const Recording* r) { return isTrue(r->isPinned); });
    return list;
}

}  // namespace

// Trimming comes last because the cut can leave a space at the end: 59 letters, a space and
// another word are cut to 60 characters ending in that space, and trimming leaves the 59 letters.
// A name with nothing left gets the default.
std::string LibraryPatient::normalizedName(std::string_view raw) {
    const icu::UnicodeString name = text::trimmedWhitespace(
        firstCharacters(collapsedWhitespace(text::unicode(raw)), kMaximumNameCharacters));
    if (name.isEmpty()) return "New Subject";
    return text::utf8(name);
}

// Compares without regard to case. With "subject" and "Subject 2" taken, "Subject" fails, the
// candidate "Subject 2" fails too, and "Subject 3" is returned. The loop ends because the taken
// names are finite.
std::string LibraryPatient::uniqueName(std::string_view name, const std::vector<LibraryPatient>& existing) {
    std::unordered_set<std::string> taken;
    for (const auto& p : existing) taken.insert(lowercased(p.name));
    if (!taken.contains(lowercased(name))) return std::string(name);
    for (std::size_t n = 2;; ++n) {
        std::string candidate = std::string(name) + " " + std::to_string(n);
        if (!taken.contains(lowercased(candidate))) return candidate;
    }
}

// Pinned subjects come first, then name, creation time and ID decide in turn. Names differing only
// in case compare as equal under the collator, so the later keys keep their order from varying
// between runs.
bool LibraryPatient::libraryOrder(const LibraryPatient& a, const LibraryPatient& b) {
    if (isTrue(a.isPinned) != isTrue(b.isPinned)) return isTrue(a.isPinned);
    if (const int byName = compareNames(a.name, b.name); byName != 0) return byName < 0;
    if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
    return a.id.text() < b.id.text();
}

void toJson(json::Json& out, const LibraryPatient& value) {
    out = json::ObjectWriter()
              .put("id", value.id)
              .put("name", value.name)
              .put("createdAt", value.createdAt)
              .put("isPinned", value.isPinned)
              .put("isCollapsed", value.isCollapsed)
              .take();
}

// The two flags may be absent from a document; isTrue reads an absent flag as false.
void fromJson(const json::Json& in, LibraryPatient& value) {
    const json::ObjectReader r(in);
    r.required("id", value.id);
    r.required("name", value.name);
    r.required("createdAt", value.createdAt);
    r.optional("isPinned", value.isPinned);
    r.optional("isCollapsed", value.isCollapsed);
}

void toJson(json::Json& out, const LibraryPatientDocument& value) {
    out =
        json::ObjectWriter().put("schemaVersion", value.schemaVersion).put("patients", value.patients).take();
}

void fromJson(const json::Json& in, LibraryPatientDocument& value) {
    const json::ObjectReader r(in);
    r.required("schemaVersion", value.schemaVersion);
    r.required("patients", value.patients);
}

// Takes the schema version from the caller, while LibraryPatientStore::save passes the current
// one.
void writeLibraryPatientDocument(std::int64_t schemaVersion, const std::vector<LibraryPatient>& patients,
                                 const fs::path& file) {
    writeJSONKeepingPrevious(LibraryPatientDocument{schemaVersion, patients}, file);
}

fs::path LibraryPatientStore::fileURL() const {
    return directory_ / kLibraryPatientsFileName;
}

// The folder is swept before the document is read. An absent document gives an empty list.
std::vector<LibraryPatient> LibraryPatientStore::load() {
    sweepDocumentFolder(directory_);
    auto document = loadVerified<LibraryPatientDocument>(fileURL());
    if (!document) return {};
    return std::move(document->patients);
}

void LibraryPatientStore::save(const std::vector<LibraryPatient>& patients) {
    writeLibraryPatientDocument(kLibraryPatientSchemaVersion, patients, fileURL());
}

// ---- rows ----------------------------------------------------------------------------------

LibraryRow LibraryRow::patient(LibraryPatient subject, std::int64_t recordingCount) {
    return {Patient{std::move(subject), recordingCount}};
}
LibraryRow LibraryRow::recording(Recording recording, std::optional<Uuid> patientID) {
    return {RecordingEntry{std::move(recording), patientID}};
}
LibraryRow LibraryRow::noPatientHeader(std::int64_t recordingCount) {
    return {NoPatientHeader{recordingCount}};
}

// The prefixes keep a subject and a recording with the same UUID apart. The last ID can be
// constant because a list holds at most one such header.
std::string LibraryRow::id() const {
    if (const auto* p = std::get_if<Patient>(&value)) return "patient-" + p->patient.id.text();
    if (const auto* r = std::get_if<RecordingEntry>(&value)) return "recording-" + r->recording.id.text();
    return "no-patient";
}

std::vector<LibraryRow> LibraryRow::buildRows(const std::vector<Recording>& recordings,
                                              const std::vector<LibraryPatient>& patients,
                                              const std::optional<std::set<Uuid>>& matchingRecordingIDs,
                                              std::string_view searchText, bool starredOnly) {
    // Pointers avoid copying recordings that the filter may drop; they stay valid because the
    // caller's vector is not changed here.
    std::vector<const Recording*> ordered;
    ordered.reserve(recordings.size());
    for (const auto& r : recordings) ordered.push_back(&r);
    // Dereferences the optional set, so it is passed on below only when the set is present. An
    // empty set still counts as a filter and matches nothing by itself, whereas an absent set
    // means no filter.
    const std::function<bool(const Recording&)> isMatch = [&](const Recording& r) {
        return matchingRecordingIDs->contains(r.id);
    };
    std::vector<LibraryRow> rows;
    for (const auto& ref : buildLibraryRowRefs(ordered, patients, matchingRecordingIDs ? &isMatch : nullptr,
                                               searchText, starredOnly)) {
        switch (ref.kind) {
            case LibraryRowRef::Kind::patient:
                rows.push_back(patient(*ref.patient, ref.recordingCount));
                break;
            case LibraryRowRef::Kind::recording:
                rows.push_back(recording(*ref.recording, ref.patientID));
                break;
            case LibraryRowRef::Kind::noPatientHeader:
                rows.push_back(noPatientHeader(ref.recordingCount));
                break;
        }
    }
    return rows;
}

// The returned refs point into recordings and patients, so both must outlive them unchanged. For a
// subject with two recordings and one recording without a subject, unfiltered and expanded, the
// result is a header with count 2, two recordings, the no-patient header with count 1 and one
// recording.
std::vector<LibraryRowRef> buildLibraryRowRefs(const std::vector<const Recording*>& recordings,
                                               const std::vector<LibraryPatient>& patients,
                                               const std::function<bool(const Recording&)>* isMatch,
                                               std::string_view searchText, bool starredOnly) {
    const std::string key = lowercased(text::trimmedWhitespace(searchText));
    const bool filtering = isMatch != nullptr;
    // A narrowed list hides empty groups and opens collapsed ones.
    const bool narrowed = filtering || starredOnly;

    std::unordered_set<Uuid> known;
    std::unordered_set<Uuid> nameMatched;
    for (const auto& p : patients) {
        known.insert(p.id);
        // An empty key is excluded explicitly, since find would report it in every name.
        if (!key.empty() && lowercased(p.name).find(key) != std::string::npos) nameMatched.insert(p.id);
    }
    // A recording whose subject ID is not in the list is treated as having none, so it still
    // appears under the no-patient header.
    const auto subjectOf = [&](const Recording& r) -> std::optional<Uuid> {
        if (r.patientID && known.contains(*r.patientID)) return r.patientID;
        return std::nullopt;
    };

    // The kept recordings of each subject and of none, in the given order.
    std::unordered_map<Uuid, std::vector<const Recording*>> members;
    std::vector<const Recording*> unassigned;
    std::vector<const Recording*> visible;
    for (const Recording* r : recordings) {
        // The star test comes first, so a match on the subject's name does not bring back an
        // unstarred recording.
        if (starredOnly && !isTrue(r->isStarred)) continue;
        const std::optional<Uuid> subject = subjectOf(*r);
        // A recording stays if it matches itself or if its subject's name matches the search text.
        if (filtering && !(*isMatch)(*r) && !(subject && nameMatched.contains(*subject))) continue;
        visible.push_back(r);
        if (subject)
            members[*subject].push_back(r);
        else
            unassigned.push_back(r);
    }

    std::vector<LibraryRowRef> rows;
    const auto addRecordings = [&rows](const std::vector<const Recording*>& list,
                                       const std::optional<Uuid>& id) {
        for (const Recording* r : pinnedFirst(list))
            rows.push_back({LibraryRowRef::Kind::recording, nullptr, r, id, 0});
    };
    // Without subjects there is nothing to group by, so the recordings form a plain list with no
    // header.
    if (patients.empty()) {
        addRecordings(visible, std::nullopt);
        return rows;
    }

    std::vector<const LibraryPatient*> ordered;
    for (const auto& p : patients) ordered.push_back(&p);
    std::stable_sort(ordered.begin(), ordered.end(), [](const LibraryPatient* a, const LibraryPatient* b) {
        return LibraryPatient::libraryOrder(*a, *b);
    });

    // A shared empty list lets the reference below bind without a copy when a subject has no
    // recordings.
    static const std::vector<const Recording*> none;
    for (const LibraryPatient* subject : ordered) {
        const auto it = members.find(subject->id);
        const std::vector<const Recording*>& own = it == members.end() ? none : it->second;
        // Without narrowing, empty subjects are shown too. Under a filter, a subject whose name
        // matches keeps its header even with a count of 0, for example when none of its recordings
        // is starred.
        const bool showHeader = !narrowed || !own.empty() || (filtering && nameMatched.contains(subject->id));
        if (!showHeader) continue;
        rows.push_back({LibraryRowRef::Kind::patient, subject, nullptr, std::nullopt,
                        static_cast<std::int64_t>(own.size())});
        // The header is already added with the full count, so a collapsed subject still tells how
        // many recordings it holds.
        if (isTrue(subject->isCollapsed) && !narrowed) continue;
        addRecordings(own, subject->id);
    }

    // Without narrowing, the no-patient header appears even with a count of 0.
    if (narrowed && unassigned.empty()) return rows;
    rows.push_back({LibraryRowRef::Kind::noPatientHeader, nullptr, nullptr, std::nullopt,
                    static_cast<std::int64_t>(unassigned.size())});
    addRecordings(unassigned, std::nullopt);
    return rows;
}

// Follows the row order, so pinned recordings of the first shown group win; recordings under a
// collapsed header have no row and are not found.
std::optional<Recording> LibraryRow::firstRecording(const std::vector<LibraryRow>& rows) {
    for (const auto& row : rows)
        if (const auto* r = std::get_if<RecordingEntry>(&row.value)) return r->recording;
    return std::nullopt;
}

}  // namespace nevo::store
