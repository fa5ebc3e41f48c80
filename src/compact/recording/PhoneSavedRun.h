#pragma once

// A saved analysis run in the compact layout, without its views: the data and processing history
// page of a result (its timeline, parameters and bands, and the text or JSON file it is shared
// as), the summary page of a run that cannot be shown as its module page, the launch context that
// reopens a run, the choice between the five pages a saved run can open on, and three small
// utilities over saved results.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysispages/AnalysisCatalogue.h"
#include "base/Timestamp.h"
#include "compact/home/PhoneActivity.h"
#include "compact/home/PhoneRecordingTexts.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/ChannelGroups.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/CompletedAnalysisSnapshot.h"

namespace nevo::compact {

// ---- the data and processing history ----------------------------------------------------------

namespace history {

inline constexpr std::string_view title = "Data & Processing History";

struct Band {
    std::string name;
    std::string range;  // "8 to 13 Hz"; empty when the definition has no range
    bool operator==(const Band&) const = default;
};

// One timeline line's time column: a day ("Today", "Mar 4") or a time of day.
struct LineTime {
    std::optional<std::string> text;  // none: the entry's own time of day
    bool operator==(const LineTime&) const = default;
};

// The page over a provenance, the time the result was saved (none for one never saved) and the
// library recording whose anonymised id the provenance names (none when it is gone).
class Page {
public:
    Page(AnalysisProvenance provenance, std::optional<Timestamp> savedAt, std::optional<Recording> recording,
         Timestamp now, kit::PhoneCalendar calendar = {});

    Timestamp analysisDate() const { return savedAt_.value_or(provenance_.createdAt); }
    // "Power Spectral Analysis, today 14:05" or "Spectrogram, Mar 4 09:12".
    std::string subtitle() const;
    // Imported, Bad channels, Preprocessing, Range, Analysis and Saved, each when it applies.
    std::vector<PhoneActivityEntry> entries() const;
    // The time column of entry i: the day at the first line of a day, else the time of day (for
    // "Saved" given, for the others left to the line).
    std::vector<LineTime> lineTimes(const std::vector<PhoneActivityEntry>& entries) const;
    std::string windowText() const;   // "Hann 2 s"
    std::string overlapWord() const;  // "50%"
    std::vector<Band> bands() const;
    std::string frequencyRangeText() const;  // "1 to 45 Hz"
    std::vector<PhoneFact> parameterRows() const;

    // The shared file's name stem: "<anonymised id> data and processing history" as a file stem.
    std::string fileStem() const;
    // The plain-text form (lines joined by "\n", no final line feed) and the JSON form (the whole
    // record, pretty printed with sorted keys); the JSON throws when it cannot be encoded.
    std::string text() const;
    std::string json() const;
    // Writes the text (or JSON) into a new share folder under `root` (the shared temporary folder
    // when none is given) and returns the file; throws the folder's, the encoder's or the
    // writer's error.
    std::filesystem::path writeShareFile(bool asJSON,
                                         const std::optional<std::filesystem::path>& root = {}) const;

private:
    AnalysisProvenance provenance_;
    std::optional<Timestamp> savedAt_;
    std::optional<Recording> recording_;
    Timestamp now_;
    kit::PhoneCalendar calendar_;
};

// The first word of a text read as a decimal number; none without one.
std::optional<double> leadingNumber(std::string_view text);

}  // namespace history

// ---- a run's summary page -----------------------------------------------------------------------

namespace run_summary {

inline constexpr std::string_view recordingGone = "The recording of this run is no longer in this library.";
inline constexpr std::string_view legacyOnly =
    "Legacy summary only; the original numerical result was not saved. Recompute creates a new run.";
inline constexpr std::string_view deleteMessage =
    "The saved run and its results are removed from this device. The recording and its other runs stay.";

// "Saved today, 09:41" or "Saved Mar 4, 17:02".
std::string savedText(Timestamp savedAt, Timestamp now, const kit::PhoneCalendar& calendar = {});
// Module, Range, Channels, Source, Recording.
std::vector<PhoneFact> facts(const AnalysisRunRecord& run);
// The warning line: the recording is gone, or only a legacy summary was saved.
std::string_view warningLine(bool hasRecording);
// "Delete “<title>”?" with curly quotes.
std::string deleteTitle(const AnalysisRunRecord& run);
// The module a run reopens as: the one titled as the run's kind, else Power Spectral Analysis.
analysispages::ResearchAnalysisModule recomputeModule(const AnalysisRunRecord& run);

}  // namespace run_summary

// The context that reopens a saved run on its library recording: its range as a custom segment,
// the recipe's filter (the default without one), the analysed channels, the run's data source
// ("raw" without a preprocessing run).
AnalysisLaunchContext launchContextForSavedRun(const AnalysisRunRecord& run, const Recording& recording);

// What a saved run opens on in the compact layout, first match wins: the summary page (a legacy
// run of a recording still in the library, or any run whose recording is gone), the module page
// once the saved result is verified, the not-verified page with the check's sentence, or the
// verifying page.
enum class SavedRunPage { summary, savedResult, notVerified, verifying };
SavedRunPage savedRunPage(const AnalysisRunRecord& run, bool hasRecording, bool snapshotVerified,
                          const std::optional<std::string>& snapshotError);
// A band power timeline result opens as Time-Frequency Analysis when it was saved under that
// kind, else as Band Power Timeline.
analysispages::ResearchAnalysisModule timelineModule(const AnalysisRunRecord& run);

// ---- small utilities over saved results ------------------------------------------------------

// When the held result was computed.
Timestamp computedAt(const CompletedAnalysisSnapshot& snapshot);
// A channel group rebuilt from a saved comparison's values of that name (the id of the first value
// that has one); none when no value has the name.
std::optional<RegionDefinition> rebuiltRegion(const std::string& name,
                                              const RegionalBandPowerAnalysis& analysis);
// The overlap choice of a stored label: exactly its raw value, or the raw value followed by a
// space and anything; none otherwise ("75%x", "50%," and "" give none).
std::optional<PowerSpectrumOverlapOption> overlapOption(std::string_view label);

}  // namespace nevo::compact
