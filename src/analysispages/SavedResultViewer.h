#pragma once

// The read-only viewer of a saved analysis run: what it shows of a completed snapshot of any of
// the seven kinds, drawn with the figure choices saved with the run. The content is one ordered
// list of rows (texts, band-power blocks and figures, each with the data the figure draws from);
// a view lays the rows out top to bottom and draws each figure from the snapshot. Nothing here
// changes the snapshot, computes a result or keeps state.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/research/CompletedAnalysisSnapshot.h"

namespace nevo::analysispages::saved {

// ---- the saved figure settings ----

// Each setting switches only on its exact stored text; a missing dictionary, a missing key or any
// other text keeps the default.
struct SavedFigureSettings {
    PowerSpectrumDisplayMode displayMode = PowerSpectrumDisplayMode::absolute;  // "displayMode" "Relative"
    bool showsTopography = false;                                               // "view" "Scalp Topography"
    bool sharedTopographyScale = false;                                         // "topographyScale" "shared"
    bool logScale = true;            // "logScale" "false" makes it linear
    bool perRowColourScale = false;  // "colourScale" "perRow"

    bool operator==(const SavedFigureSettings&) const = default;

    static SavedFigureSettings read(const std::optional<std::map<std::string, std::string>>& stored);
};

// ---- texts ----

inline constexpr std::string_view kContentIdentifier = "SavedAnalysisCompletedSnapshot";
inline constexpr std::string_view kImmutableHeading = "Immutable completed result";
inline constexpr std::string_view kImmutableFootnote =
    "Changing controls or recomputing creates a new result. These saved arrays and their source remain "
    "unchanged.";
inline constexpr std::string_view kUnchangedNoteIdentifier = "SavedResultUnchangedNote";
inline constexpr std::string_view kUnchangedNote =
    "This is the saved, immutable result. Changing controls or recomputing creates a new result; these saved "
    "arrays and their source remain unchanged.";
inline constexpr std::string_view kMethodNoteIdentifier = "SavedResultMethodNote";
inline constexpr std::string_view kLegacySource = "Legacy source unknown";
inline constexpr std::string_view kLegacyCoverage = "Legacy coverage unknown";
inline constexpr std::string_view kLegacyReview = "Legacy result requires review";
inline constexpr std::string_view kUnavailable = "Unavailable";

// "Legacy source unknown", "Raw | Original Recording Data" or "Saved Preprocessing Run | " and the
// run's label.
std::string sourceText(const std::optional<AnalysisDataSourceSnapshot>& source);
// "%.8g µV²".
std::string powerText(double microvoltsSquared);

// ---- the band-power block of a spectrum channel ----

struct SavedBandCell {
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    std::string name;   // "Alpha"
    std::string value;  // "%.8g µV²", or "Unavailable"
    bool isValid = false;

    bool operator==(const SavedBandCell&) const = default;
};

struct SavedBandPowerBlock {
    std::string channelLabel;
    std::vector<SavedBandCell> cells;  // one per band power, in stored order
    // "Delta: <reason> Theta: Legacy result requires review": every value that is not valid, in
    // stored order, joined by single spaces; empty when all are valid.
    std::string notes;

    bool operator==(const SavedBandPowerBlock&) const = default;
};

SavedBandPowerBlock bandPowerBlock(const PowerSpectrumChannelResult& channel);
// The compact layout's line of one band value: "Alpha: 1.2345 µV²", or "Alpha: Unavailable — "
// and the reason (or "Legacy result requires review").
std::string compactBandLine(const PowerSpectrumBandPower& value);

// ---- the content ----

enum class SavedRowKind {
    text,
    bandBlock,           // workspace layout: `block`
    topography,          // the spectrum's scalp maps
    spectrumPlot,        // every channel's spectrum
    spectrogramHeatmap,  // the channel result at `channel`
    bandTrend,           // the timeline of `band`
    channelGroupBars,
    timeDomainChart,
    aperiodicFitChart,
    overviewFigure,
};

enum class SavedTextStyle {
    headline,       // compact headline / workspace 13 pt semibold
    title,          // headline / 13 pt semibold
    detail,         // caption with monospaced digits / 11 pt with monospaced digits
    plainDetail,    // caption / 11 pt
    caption,        // caption in both layouts
    captionDigits,  // caption with monospaced digits in both layouts
};

struct SavedViewerRow {
    SavedRowKind kind = SavedRowKind::text;
    std::string key;         // unique within the content, stable for the same snapshot
    std::string identifier;  // the row's accessibility identifier; empty for plain lines
    std::string text;
    SavedTextStyle style = SavedTextStyle::plainDetail;
    bool secondary = false;
    std::optional<SavedBandPowerBlock> block;
    std::size_t channel = 0;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    double height = 0;  // a figure's height, or its least height for the channel-group bars; 0: its own

    bool operator==(const SavedViewerRow&) const = default;
};

struct SavedInfoNote {
    std::string identifier;
    std::string text;

    bool operator==(const SavedInfoNote&) const = default;
};

struct SavedViewerContent {
    // "spectrum", "spectrogram", "timeline", "regional", "timeDomain", "aperiodic",
    // "recordingOverview".
    std::string kind;
    std::vector<SavedViewerRow> rows;
    // Workspace layout only: the notes handed to the enclosing page.
    std::vector<SavedInfoNote> infoNotes;

    bool operator==(const SavedViewerContent&) const = default;
};

// The user's locale text of a computation time (an abbreviated date and a standard time).
using ComputedTimeText = std::function<std::string(Timestamp)>;

// The viewer's rows for the snapshot, in the compact layout or inside workspace panels.
SavedViewerContent savedViewerContent(const CompletedAnalysisSnapshot& snapshot,
                                      const SavedFigureSettings& settings, bool usesWorkspacePanels,
                                      const ComputedTimeText& computedTime);

}  // namespace nevo::analysispages::saved
