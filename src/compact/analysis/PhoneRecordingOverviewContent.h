#pragma once

// The compact Recording Overview page's content: the time-by-frequency map of the summary rows
// (or of the first row), a strip per channel, the table "Rows", the two export rows, the notices,
// the settings card's frequency options, and the tap that places the cursor and opens the viewer.
// The viewer opens once however often the map is tapped before it does: a tap while an opening is
// pending only moves its time.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compact/analysis/PhoneGroupPageContent.h"
#include "compact/charts/PhoneCharts.h"
#include "model/analysis/RecordingOverviewRecords.h"

namespace nevo::analysispages {
class RecordingOverviewPage;
}

namespace nevo::compact::content {

struct OverviewState {
    const RecordingOverviewAnalysis* analysis = nullptr;
    bool perRowScale = false;
    bool isDirty = false;
    bool isComputing = false;
    std::vector<std::string> inlineWarnings;
    std::optional<std::string> actionStatus;
    double rangeStart = 0;
    double rangeDuration = 0;
    std::optional<std::string> rangeMessage;
    std::vector<std::string> selectedChannelLabels;
    std::string computingPhase;
    std::optional<double> computingFraction;
    std::optional<double> cursorTime;
    std::vector<double> annotationOnsets;  // none with annotations off
    // Row id to its picture; a row without one shows only its axes.
    std::map<std::string, std::shared_ptr<const figures::Image>> images;

    static OverviewState of(const analysispages::RecordingOverviewPage& page);
};

inline constexpr double kOverviewViewerDelay = 0.35;

std::vector<RecordingOverviewRow> mapRows(const RecordingOverviewAnalysis& analysis);
// 190 for a single row; else 106 for the first, 120 for the last and 102 between.
double mapRowHeight(std::size_t index, std::size_t count);
// (value, position) of the frequency ticks: 10, then every 10 (20 above 40 Hz) up to the top.
std::vector<charts::PhoneHeatMap::Tick> frequencyTicks(const std::vector<double>& frequencies);
charts::PhoneHeatMap mapRowHeatMap(const OverviewState& state, std::size_t index, std::size_t count,
                                   std::optional<double> cursor);
charts::PhoneFigure overviewMapFigure(const OverviewState& state);
std::optional<charts::PhoneFigure> overviewChannelFigure(const OverviewState& state);
charts::PhoneSheetTable overviewRowsTable(const RecordingOverviewAnalysis& analysis);
std::vector<FileRow> overviewFiles();
ModuleContent overviewContent(const OverviewState& state);

// The time a tap at x on a row of width W picks: f = (x - 30) / max(W - 34, 1) clamped to 0 ... 1.
double overviewTapTime(double x, double width, double start, double span);

// The cursor the screen draws over the map (the figure files draw none): its place as a fraction
// of each row's picture width, its clock label (on the first row), and each row's picture from
// top to bottom in the figure's own points. None without a result or a cursor.
struct OverviewCursor {
    double fraction = 0;
    std::string label;
    std::vector<std::pair<double, double>> rows;
};
std::optional<OverviewCursor> overviewCursor(const OverviewState& state);

// The "Frequency" menu: 0.5 to 30, 0.5 to 45 and 1 to 70 Hz, each keyed "low-high" with the
// shortest decimal text that shows a fraction ("0.5-30.0").
struct FrequencyOption {
    double low = 0;
    double high = 0;
    std::string key;
    std::string title;

    bool operator==(const FrequencyOption&) const = default;
};
std::string frequencyRangeKey(double low, double high);
std::vector<FrequencyOption> frequencyOptions();
// Exactly two numbers between "-" give the range; anything else gives none.
std::optional<std::pair<double, double>> frequencyRangeOfKey(const std::string& key);

// The one pending opening of the viewer after taps on the map.
class OverviewViewerOpening {
public:
    // A tap at t: true when the caller is to schedule the opening (none was pending).
    bool tap(double t);
    // The scheduled moment: the time to open at, once; none when nothing is pending.
    std::optional<double> fire();
    bool isPending() const { return pending_.has_value(); }

private:
    std::optional<double> pending_;
};

}  // namespace nevo::compact::content
