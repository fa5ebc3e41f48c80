#pragma once

// The small texts the Analysis section, its history and the Workspace overview share: a saved
// run's range and save date, its channel text, the width a column needs for given texts, the
// chips and sentence of a module's guided setup, a heading joined with a list, the five newest
// runs, a run's row in the Continue table, and the widths of one grid row's columns.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysispages/AnalysisCatalogue.h"
#include "base/Timestamp.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::workspacepages {

using analysispages::AnalysisHubCategory;
using analysispages::ResearchAnalysisModule;

// The clock, time zone (Olson id) and ICU locale id a date is read in; empty texts mean the
// user's zone and locale.
struct DateContext {
    Timestamp now;
    std::string timeZone;
    std::string locale;
};

// Measures a text's width in points, drawn in the 12.5-point monospaced-digit system font.
using TextMeasurer = std::function<double(std::string_view)>;

// "Full recording" when the run starts within 0.5 s of 0 and ends within 0.5 s of the end of a
// recording longer than 0 (the given one, else the recipe's copy), else "01:15 to 01:45".
std::string runRangeText(const AnalysisRunRecord& run, const Recording* recording);
// "Today 2:07 PM", "Yesterday", "Dec 5" in the current year, else "Dec 5, 2025".
std::string shortRelativeDate(Timestamp date, const DateContext& context);
// The date and time in the abbreviated date and short time styles ("Dec 5, 2025, 2:07 PM").
std::string savedDateHelp(Timestamp date, const DateContext& context);
// The date alone in the abbreviated date style ("Dec 5, 2025").
std::string savedDateOnly(Timestamp date, const DateContext& context);
// The widest text rounded up plus 2 (2 for none), at least `minimum`.
double fittedColumnWidth(const std::vector<std::string>& texts, double minimum, const TextMeasurer& measure);
// "None"; one to three labels joined with ", "; else "4 channels".
std::string channelListText(const std::vector<std::string>& labels);
// "Welch or FFT", "STFT", ...
std::string_view methodText(ResearchAnalysisModule module);

enum class ChipTone { neutral, green, blue, orange };
struct ChipText {
    std::string text;
    ChipTone tone = ChipTone::neutral;
    bool operator==(const ChipText&) const = default;
};
// The category's spoken title (blue), then the module's method text (neutral).
std::vector<ChipText> guidedChips(ResearchAnalysisModule module, AnalysisHubCategory category);
// The question, a space, the summary and a full stop unless it ends in ".", "!" or "?".
std::string guidedSentence(std::string_view question, std::string_view summary);
// "", "A", or "A: B; C".
std::string headedList(const std::vector<std::string>& texts);

// Newest first by save time; equal times by the upper-case id text, ascending; at most `limit`.
std::vector<AnalysisRunRecord> recentRuns(const std::vector<AnalysisRunRecord>& runs, int limit);

// The recording label of a run: the library's display name trimmed, else its anonymised id;
// the stored label when the recording has left the library.
std::string runRecordingLabel(const AnalysisRunRecord& run, const std::vector<Recording>& recordings);
const Recording* runRecording(const AnalysisRunRecord& run, const std::vector<Recording>& recordings);

struct AnalysisRunRowText {
    Uuid id;
    std::string module;      // the module's title
    std::string recording;   // the recording label
    std::string range;       // "Full recording | 19 ch"
    std::string saved;       // the short relative date
    std::string savedHelp;   // the full date
    std::string spoken;      // "Sleep A, Full recording, 19 channels, saved Today 2:07 PM"
    std::string identifier;  // "ContinueAnalysisRun-" + upper-case id

    bool operator==(const AnalysisRunRowText&) const = default;
};
AnalysisRunRowText runRowText(const AnalysisRunRecord& run, const std::vector<Recording>& recordings,
                              const DateContext& dates);

// ---- the grid rows of the section -----------------------------------------------------------

struct GridColumn {
    enum class Kind { fixed, parts };
    Kind kind = Kind::fixed;
    double value = 0;  // the width, or the weight

    static GridColumn fixed(double width) { return {Kind::fixed, width}; }
    static GridColumn parts(double weight) { return {Kind::parts, weight}; }
    bool operator==(const GridColumn&) const = default;
};

// Each column's width in `width`: fixed columns keep theirs, parts columns share what is left
// after the fixed ones and the gaps (never below 0) by weight.
std::vector<double> columnWidths(const std::vector<GridColumn>& columns, double gap, double width);
// The width a row asks for without a proposal: the gaps, the fixed widths and, for a parts
// column, the ideal width of its cell (0 for a missing cell).
double idealRowWidth(const std::vector<GridColumn>& columns, double gap,
                     const std::vector<double>& cellWidths);

struct ContinueColumns {
    std::vector<GridColumn> columns;
    bool hasRangeColumn = true;
    std::vector<std::string> titles;  // "MODULE", "RECORDING", ("RANGE"), "SAVED"

    bool operator==(const ContinueColumns&) const = default;
};
// The Continue table's columns over its rows; an unmeasured module column keeps the range.
ContinueColumns continueColumns(const std::vector<AnalysisRunRowText>& rows,
                                std::optional<double> moduleColumnWidth, const TextMeasurer& measure);

}  // namespace nevo::workspacepages
