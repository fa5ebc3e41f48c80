#pragma once

// The compact band power timeline page's content, for both of its modules: Band Power Timeline
// (the band trend, then the band heat map) and Time-Frequency Analysis (the time-frequency heat
// map with its colour bar, then the band summary chart), with the one table "Band power by time",
// the export rows, the notices and the preset card's texts. Everything follows the result shown
// and the current power mode. Infraslow gets no row, bar or line here, yet the heat maps are
// normalised by the largest value of every band, infraslow included.

#include <optional>
#include <string>
#include <vector>

#include "compact/analysis/PhoneGroupPageContent.h"
#include "compact/charts/PhoneCharts.h"
#include "export/engine/TimelineFigureContract.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/recording/Recording.h"

namespace nevo::analysispages {
class BandPowerTimelinePage;
}

namespace nevo::compact::content {

struct TimelineState {
    bool timeFrequency = false;
    PowerSpectrumDisplayMode displayMode = PowerSpectrumDisplayMode::absolute;
    const BandPowerTimelineAnalysis* analysis = nullptr;
    bool isDirty = false;
    bool isComputing = false;
    std::vector<std::string> inlineWarnings;
    std::optional<std::string> actionStatus;
    double rangeStart = 0;
    double rangeDuration = 0;
    std::optional<std::string> rangeMessage;
    std::vector<std::string> selectedChannelLabels;  // without a result, in index order
    std::vector<double> annotationOnsets;            // the recording's marks, any time
    std::optional<std::string> presetName;
    bool presetIsBuiltIn = false;
    std::string computingTitle;

    // `current` is the app's copy of the recording, whose annotations the trend marks; the
    // launch context's copy when absent.
    static TimelineState of(const analysispages::BandPowerTimelinePage& page,
                            const std::optional<Recording>& current = std::nullopt);
};

inline constexpr std::string_view kTimelineComputingPhase =
    "Reading EDF window / applying selected data source / computing PSD-derived band power";
inline constexpr std::string_view kTimelineDataSourceChanged =
    "Data source changed. Recompute to update figures and tables.";

std::vector<TimelineFigureContract::Column> timelineColumns(const TimelineState& state);
// The first column's start to the last column's end; the analysis range without columns.
std::pair<double, double> timelineSpan(const TimelineState& state,
                                       const std::vector<TimelineFigureContract::Column>& columns);
// The tick text of the first bin's length; "0" without one.
std::string binText(const TimelineState& state);
// The first entry for the band that is valid (and in relative mode relatively valid too).
std::optional<double> binValue(const BandPowerTimelineBin& bin, PowerSpectrumFrequencyBand band,
                               PowerSpectrumDisplayMode mode);
// The mean of a channel's finite bin values for the band, times 100 in relative mode.
std::optional<double> bandMean(const BandPowerTimelineChannelResult& channel, PowerSpectrumFrequencyBand band,
                               PowerSpectrumDisplayMode mode);
// The largest value of all columns and bands (infraslow included); 1e-12 when none is larger.
double heatMapScale(const std::vector<TimelineFigureContract::Column>& columns);
// "12%" (relative) or the scalp scale's number text.
std::string colourBarText(double value, PowerSpectrumDisplayMode mode);
// The marks' positions in the span, both ends included.
std::vector<double> annotationPositions(const std::vector<double>& onsets, double start, double end);

charts::PhoneHeatMap timelineHeatMap(const TimelineState& state);
charts::PhoneBarChart bandSummaryChart(const TimelineState& state);
charts::PhoneLineChart bandTrendChart(const TimelineState& state);
charts::PhoneFigure timelineHeatMapFigure(const TimelineState& state);
charts::PhoneFigure bandSummaryFigure(const TimelineState& state);
charts::PhoneFigure bandTrendFigure(const TimelineState& state);
charts::PhoneSheetTable timelineTable(const TimelineState& state);
std::vector<FileRow> timelineFiles();
ModuleContent timelineContent(const TimelineState& state);

// The preset card: the chosen preset's name ("No preset") and where it comes from ("Built in",
// "Saved by you", or nothing without a preset).
struct PresetCardTexts {
    std::string name;
    std::string source;
    bool canApply = false;

    bool operator==(const PresetCardTexts&) const = default;
};
PresetCardTexts presetCard(const TimelineState& state);

}  // namespace nevo::compact::content
