/*
 * Turns saved-run records into what a history page shows, keeping no state between calls. The runs
 * pass through scopedRuns first, which picks the recording's runs and sorts them; searchedRuns
 * narrows that list, and historySelectedRun chooses the detail from what is left. The compact form
 * skips the search: compactHistoryRows makes rows from the scoped list, and runIdsAtPositions
 * turns row positions back into ids, so both need the same scoped list in the same order.
 */
#include "workspacepages/research/AnalysisHistory.h"

#include <algorithm>
#include <memory>

#include <unicode/coll.h>
#include <unicode/stsearch.h>

#include "base/Text.h"

namespace nevo::workspacepages {

std::vector<AnalysisRunRecord> scopedRuns(const std::vector<AnalysisRunRecord>& runs,
                                          const std::optional<Uuid>& recordingId) {
    std::vector<AnalysisRunRecord> out;
    for (const auto& r : runs)
        if (!recordingId || r.recordingId == *recordingId) out.push_back(r);
    // The strict > leaves runs with equal times equivalent, which stable_sort then keeps in their
    // incoming order; >= would break the ordering rule the sort requires.
    std::stable_sort(out.begin(), out.end(), [](const AnalysisRunRecord& a, const AnalysisRunRecord& b) {
        return a.savedAt > b.savedAt;
    });
    return out;
}

bool localizedContains(std::string_view text, std::string_view query, const std::string& locale) {
    // Tested before the text, so an empty query matches even an empty text. The two tests also
    // keep empty strings from StringSearch, which reports them as an error.
    if (query.empty()) return true;
    if (text.empty()) return false;
    const icu::Locale loc = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(loc, status));
    // U_FAILURE ignores ICU's warnings, so a locale that only falls back to more general rules
    // still searches.
    if (U_FAILURE(status) || !collator) return false;
    // Secondary strength: letter case is ignored, accents still count.
    collator->setStrength(icu::Collator::SECONDARY);
    // StringSearch takes a rule-based collator, while createInstance returns the base type. The
    // pointer stays owned by `collator`, which must outlive `search`.
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(collator.get());
    if (!rules) return false;
    const icu::UnicodeString pattern = text::unicode(query);
    const icu::UnicodeString target = text::unicode(text);
    // Without a break iterator a match may start inside a word: "pha" finds "Alpha".
    icu::StringSearch search(pattern, target, rules, nullptr, status);
    if (U_FAILURE(status)) return false;
    const int32_t at = search.first(status);
    return U_SUCCESS(status) && at != USEARCH_DONE;
}

std::vector<AnalysisRunRecord> searchedRuns(const std::vector<AnalysisRunRecord>& scoped,
                                            std::string_view search, const std::string& locale) {
    // Trimmed before the empty test, so a search of nothing but spaces lists every run.
    const auto query = text::trimmedWhitespace(search);
    if (query.empty()) return scoped;
    std::vector<AnalysisRunRecord> out;
    for (const auto& r : scoped)
        if (localizedContains(r.title, query, locale) || localizedContains(r.summary, query, locale))
            out.push_back(r);
    return out;
}

std::optional<AnalysisRunRecord> historySelectedRun(const std::vector<AnalysisRunRecord>& searched,
                                                    const std::optional<Uuid>& selectedRunID) {
    // A chosen run that the search filtered out is passed over, and the first match stands in for
    // it.
    if (selectedRunID)
        for (const auto& r : searched)
            if (r.id == *selectedRunID) return r;
    if (searched.empty()) return std::nullopt;
    return searched.front();
}

double listDetailWidth(double pageWidth) {
    if (pageWidth <= 0) return 320;
    // Grows only for page widths from 1000 to 1375: 1200 gives 384, while 900 gives 288, raised to
    // 320, and 1500 gives 480, cut to 440.
    return std::clamp(0.32 * pageWidth, 320.0, 440.0);
}

std::string noMatchNote(std::string_view search) {
    // Trimmed as in searchedRuns, so the note quotes the text that was searched for.
    return "No saved runs match \"" + std::string(text::trimmedWhitespace(search)) + "\".";
}

bool historyCanStartAnalysis(const std::vector<Recording>& recordings,
                             const std::optional<Uuid>& recordingId) {
    return !recordings.empty() && !recordingId;
}

std::vector<CompactHistoryRow> compactHistoryRows(const std::vector<AnalysisRunRecord>& scoped,
                                                  const DateContext& dates) {
    std::vector<CompactHistoryRow> rows;
    rows.reserve(scoped.size());
    for (const AnalysisRunRecord& run : scoped)
        rows.push_back(
            {run.id, run.title, run.summary, savedDateOnly(run.savedAt, dates), "AnalysisRun-" + run.title});
    return rows;
}

std::vector<Uuid> runIdsAtPositions(const std::vector<AnalysisRunRecord>& scoped,
                                    const std::vector<std::size_t>& positions) {
    // Ids follow the order of the positions. With three runs, positions 0, 2 and 5 give two ids.
    std::vector<Uuid> ids;
    for (const std::size_t p : positions)
        if (p < scoped.size()) ids.push_back(scoped[p].id);
    return ids;
}

bool historyShowsClearRecording(const std::vector<AnalysisRunRecord>& scoped,
                                const std::optional<Uuid>& recordingId) {
    return recordingId.has_value() && !scoped.empty();
}

std::vector<kit::KitListColumn> historyColumns() {
    // The last number ranks how early a column gives way: 3 goes first, and 0 marks the one that
    // stays.
    return {{"run", "Saved run", std::nullopt, 190, 0},
            {"module", "Module", 160, 120, 2},
            {"recording", "Recording", 104, 120, 3},
            {"saved", "Saved", 118, 120, 1}};
}

std::vector<HistoryRunFact> historyRunFacts(const AnalysisRunRecord& run, const DateContext& dates) {
    std::string channels;
    // The separator goes before each label but the first, so "C3" and "C4" give "C3, C4"; with no
    // channels the fact stays, with an empty value.
    for (std::size_t i = 0; i < run.provenance.selectedChannels.size(); ++i)
        channels += (i ? ", " : "") + run.provenance.selectedChannels[i];
    return {{"Module", std::string(enums::toRaw(run.analysisModule))},
            {"Channels", channels},
            {"Overlap", run.provenance.overlap},
            {"DSP", run.provenance.dspImplementationVersion},
            {"Anonymised ID", run.recordingAnonymizedId},
            {"Saved", savedDateHelp(run.savedAt, dates)}};
}

std::string deleteRunConfirmationTitle(const AnalysisRunRecord& run) {
    return "Delete \u201C" + run.title + "\u201D?";
}

std::string historyRecordingText(const AnalysisRunRecord& run,
                                 const std::unordered_map<Uuid, std::string>& labels) {
    const auto found = labels.find(run.recordingId);
    return found != labels.end() ? found->second : run.recordingAnonymizedId;
}

}  // namespace nevo::workspacepages
