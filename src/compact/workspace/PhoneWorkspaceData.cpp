/*
 * Turns the research records into the short lists and lines of text that the Workspace tab shows.
 * The Continue Working list is the longest path: work entries come from recentEntries, saved
 * windows are added through windowEntry, and the two are sorted together and cut. The run summary
 * reads its filter part out of free text, splitting it into pieces and taking the first number of
 * each. There is no shared state, and results are copies, so they outlive the records they came
 * from.
 */
#include "compact/workspace/PhoneWorkspaceData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <charconv>
#include <limits>

#include "base/Text.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/analysis/PhoneAnalysisHome.h"
#include "kit/PhoneTimeTexts.h"
#include "model/quality/ChannelReviews.h"

namespace nevo::compact {

PhoneWorkspaceData::Names PhoneWorkspaceData::recordingNames(const std::vector<Recording>& recordings) {
    Names names;
    names.reserve(recordings.size());
    // If an id occurs twice, emplace keeps the first name.
    for (const auto& r : recordings) names.emplace(r.id, phoneRecordingName(r));
    return names;
}

std::vector<LocalExportRecord> PhoneWorkspaceData::handoffs(const std::vector<LocalExportRecord>& exports) {
    std::vector<LocalExportRecord> out;
    for (const auto& record : exports)
        if (record.exportType == "Research Handoff") out.push_back(record);
    std::stable_sort(out.begin(), out.end(), [](const LocalExportRecord& a, const LocalExportRecord& b) {
        return a.createdAt > b.createdAt;
    });
    return out;
}

std::vector<PhoneActivityEntry> PhoneWorkspaceData::continueItems(const PhoneWorkspaceRecords& records) {
    // A null list in the records means the same as an empty one; these statics give the references
    // below something lasting to bind to.
    static const std::vector<Recording> noRecordings;
    static const std::vector<AnalysisRunRecord> noRuns;
    static const std::vector<PreprocessingRun> noPreprocessing;
    static const std::vector<LocalExportRecord> noExports;
    static const std::vector<SavedResearchWindow> noWindows;
    const auto& recordings = records.recordings ? *records.recordings : noRecordings;
    // The Home tab's list cuts its whole order at forty; the recordings' own entries (viewed,
    // imported) must not push work out of it, so they are dated before any work here.
    std::vector<Recording> undated = recordings;
    // Only the local copy is altered, so the caller's recordings keep their names and dates.
    for (auto& r : undated) {
        r.displayName = phoneRecordingName(r);  // a recording stored without a name reads as its id
        r.lastOpenedAt.reset();
        r.importedAt = Timestamp::fromUnixSeconds(std::numeric_limits<std::int64_t>::min() / 2);
    }
    std::vector<PhoneActivityEntry> entries;
    for (auto& entry : recentEntries(undated, records.analysisRuns ? *records.analysisRuns : noRuns,
                                     records.preprocessingRuns ? *records.preprocessingRuns : noPreprocessing,
                                     records.exportRecords ? *records.exportRecords : noExports)) {
        using K = PhoneActivityEntry::Kind;
        // The recordings' own entries are dropped here, after having served their purpose of
        // sorting last inside recentEntries.
        if (entry.kind == K::analysis || entry.kind == K::preprocessing || entry.kind == K::handoff)
            entries.push_back(std::move(entry));
    }
    const Names names = recordingNames(recordings);
    // Windows are added behind the work entries, so with equal dates the stable sort leaves a
    // window after the work.
    for (const auto& window : records.savedWindows ? *records.savedWindows : noWindows)
        entries.push_back(windowEntry(window, names));
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const PhoneActivityEntry& a, const PhoneActivityEntry& b) { return a.date > b.date; });
    // The cut waits until both sources are sorted together; cutting earlier could lose a window
    // newer than the work already listed.
    if (entries.size() > 4) entries.resize(4);
    return entries;
}

PhoneActivityEntry PhoneWorkspaceData::windowEntry(const SavedResearchWindow& window, const Names& names) {
    PhoneActivityEntry entry;
    entry.id = "window-" + window.id.text();
    entry.kind = PhoneActivityEntry::Kind::window;
    entry.date = window.updatedAt;
    entry.title = window.label;
    const auto found = names.find(window.recordingId);
    entry.detail = "Saved window | " + (found != names.end() ? found->second : std::string("Recording")) +
                   " | " + kit::phoneClockText(window.start);
    entry.recordingID = window.recordingId;
    entry.sourceID = window.id;
    return entry;
}

namespace {

// Whole numbers lose their decimals, so 50.0 reads "50", while 0.5 goes through %g and reads
// "0.5". The limit of 1e15 keeps the cast within the range of long long, and the isfinite test
// keeps infinity and NaN away from it. With %g at most six significant digits remain.
std::string numberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Lowers ASCII letters only and leaves the bytes of other UTF-8 characters as they are,
// independent of the locale.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

// Without a recording the label stored with the run is used instead. One trailing " Session" is
// cut, matching case, so "Rest 2 Session" reads "Rest 2".
std::string PhoneWorkspaceData::runLine(const AnalysisRunRecord& run, const Recording* recording) {
    std::string name = recording ? phoneRecordingName(*recording) : run.recordingDisplayLabel;
    constexpr std::string_view suffix = " Session";
    if (name.size() >= suffix.size() && std::string_view(name).substr(name.size() - suffix.size()) == suffix)
        name.resize(name.size() - suffix.size());
    return name + " | " + phoneRunRangeText(run, recording);
}

void PhoneWorkspaceData::sortRunsNewestFirst(std::vector<AnalysisRunRecord>& runs) {
    std::stable_sort(runs.begin(), runs.end(), [](const AnalysisRunRecord& a, const AnalysisRunRecord& b) {
        return a.savedAt > b.savedAt;
    });
}

// Only channels the user confirmed count as out. One or two are named, as in "Fp1, T3 out", while
// three or more become a count such as "3 channels out" to keep the line short. Parts with nothing
// to tell are left out, and "No changes" stands only when no part is left.
std::string PhoneWorkspaceData::preprocessingSummary(const PreprocessingRun& run) {
    std::vector<std::string> parts;
    std::vector<std::string> out;
    for (const auto& mark : run.badChannels)
        if (mark.confirmedByUser) out.push_back(mark.channelLabel);
    if (out.size() == 1 || out.size() == 2)
        parts.push_back(text::joined(out, ", ") + " out");
    else if (out.size() >= 3)
        parts.push_back(std::to_string(out.size()) + " channels out");
    if (run.icaRemoval && !run.icaRemoval->removed.empty()) {
        const std::size_t n = run.icaRemoval->removed.size();
        parts.push_back(std::to_string(n) + (n == 1 ? " component removed" : " components removed"));
    }
    for (auto& part : filterSummaryParts(run.provenance.filterSettings)) parts.push_back(std::move(part));
    return parts.empty() ? std::string("No changes") : text::joined(parts, " | ");
}

// For "High-pass 0.5 Hz; notch 50 Hz (Q 30)" the pieces give 0.5 and 50; the 30 is never reached,
// as only the first number of a piece is read. The result is "50 Hz notch", then "0.5 Hz
// high-pass", whatever the order in the text. A piece without a number, or starting with another
// word, is passed over.
std::vector<std::string> PhoneWorkspaceData::filterSummaryParts(std::string_view description) {
    std::optional<std::string> notch;
    std::optional<std::string> highPass;
    std::size_t start = 0;
    while (start <= description.size()) {
        // With no further semicolon, find gives npos and min turns it into the text's end. The
        // start then moves one past the size, which ends the loop; an empty description makes one
        // pass with an empty piece.
        const std::size_t end = std::min(description.find(';', start), description.size());
        const std::string piece =
            std::string(text::trimmedWhitespace(description.substr(start, end - start)));
        start = end + 1;
        if (piece.empty()) continue;
        const std::string lower = lowered(piece);
        const std::optional<double> number = firstNumber(piece);
        if (!number) continue;
        if (lower.starts_with("notch"))
            notch = numberText(*number) + " Hz notch";
        else if (lower.starts_with("high-pass"))
            highPass = numberText(*number) + " Hz high-pass";
    }
    std::vector<std::string> out;
    if (notch) out.push_back(*notch);
    if (highPass) out.push_back(*highPass);
    return out;
}

std::optional<double> PhoneWorkspaceData::firstNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        // A point starts a number only when a digit follows, so ".5" reads as 0.5 but the point in
        // "No. 50" is skipped and 50 is found.
        const bool point = c == '.' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        if (digit || point) break;
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    std::size_t j = i;
    bool seenPoint = false;
    // A second point ends the number, so "1.2.3" reads as 1.2.
    while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || (text[j] == '.' && !seenPoint))) {
        if (text[j] == '.') seenPoint = true;
        ++j;
    }
    double value = 0;
    // Unlike strtod, from_chars ignores the locale, so the point is the decimal sign everywhere. A
    // value too large or too small for a double gives none.
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + j, value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

}  // namespace nevo::compact
