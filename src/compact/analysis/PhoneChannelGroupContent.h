#pragma once

// The compact channel-group comparison page's content: from the page's windows, groups, bands,
// power mode and its last result, the grouped bar figure, the group-by-band matrix of window B
// over window A, the band table, the export rows, the notices and the range texts; the window
// rows with their limits and the channel-groups row of its parameters. Built again on every
// change of the page; the figures and the table follow the bar-plot band and the power mode
// from the same result. The matrix's B / A is always of absolute power, while the table's
// B / A follows the power mode.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compact/analysis/PhoneGroupPageContent.h"
#include "compact/charts/PhoneCharts.h"
#include "model/analysis/ChannelGroups.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/research/AnalysisLaunchContext.h"

namespace nevo::analysispages {
class RegionalBandPowerComparisonPage;
}

namespace nevo::compact::content {

// What the content reads of the page.
struct ChannelGroupState {
    double recordingDuration = 0;
    std::set<PowerSpectrumFrequencyBand> selectedBands;
    std::string dataSourceID = "raw";
    std::vector<RegionalAnalysisWindow> windows;
    RegionPreset preset;
    PowerSpectrumDisplayMode displayMode = PowerSpectrumDisplayMode::absolute;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::alpha;
    const RegionalBandPowerAnalysis* analysis = nullptr;  // the result shown, if any
    bool isDirty = false;
    bool isComputing = false;
    std::vector<std::string> inlineWarnings;
    std::optional<std::string> actionStatus;
    std::string computingTitle;
    std::string computingPhase;
    std::string draftChangedText;

    static ChannelGroupState of(const analysispages::RegionalBandPowerComparisonPage& page);
};

// "A", "B", ... "Z", then the letters after them.
std::string windowLetter(std::size_t index);
// The result's windows with a result, else the page's.
std::vector<RegionalAnalysisWindow> shownWindows(const ChannelGroupState& state);
std::vector<std::string> groupNames(const ChannelGroupState& state);
// Delta to gamma, those of the result (else the page's); infraslow never.
std::vector<PowerSpectrumFrequencyBand> offeredBands(const ChannelGroupState& state);
// The group's mean in the window and band: % of the total (relative) or µV²; none without a
// summary with a valid channel.
std::optional<double> groupValue(const ChannelGroupState& state, const std::string& windowLabel,
                                 const std::string& group, PowerSpectrumFrequencyBand band);
// "A 00:10" for an unnamed window (or one named "Window A" or "A"), else "B Baseline" and, with
// times, its start after it.
std::string windowTitle(const RegionalAnalysisWindow& window, std::size_t index, bool includesTime);
// B's absolute power over A's; none when either is missing or A's is not above 0.
std::optional<double> absoluteRatio(const RegionalBandPowerAnalysis& analysis,
                                    PowerSpectrumFrequencyBand band, const std::string& group,
                                    const std::string& windowA, const std::string& windowB);

charts::PhoneBarChart groupedBarChart(const ChannelGroupState& state);
charts::PhoneMatrixChart matrixChart(const ChannelGroupState& state);
charts::PhoneFigure groupedBarFigure(const ChannelGroupState& state);
std::optional<charts::PhoneFigure> matrixFigure(const ChannelGroupState& state);
charts::PhoneSheetTable bandTable(const ChannelGroupState& state);
std::string lineText(const ChannelGroupState& state);
std::vector<FileRow> channelGroupFiles();
ModuleContent channelGroupContent(const ChannelGroupState& state);

// ---- parameters ----

// The window edits: a start never below 0 nor past where the window would end after the
// recording; a length never below 1 s nor past the recording's end.
double clampedWindowStart(double typed, const RegionalAnalysisWindow& window, double recordingDuration);
double clampedWindowLength(double typed, const RegionalAnalysisWindow& window, double recordingDuration);
// The "Channel Groups" row: the names joined by ", " and their count.
struct GroupsRow {
    std::string title = "Channel Groups";
    std::string subtitle;
    std::string value;

    bool operator==(const GroupsRow&) const = default;
};
GroupsRow groupsRow(const RegionPreset& preset);

// A range handed back by the shell: the data source, and the first window's start and length
// unchanged (nothing else when there is no window).
void applyRange(analysispages::RegionalBandPowerComparisonPage& page, const AnalysisLaunchContext& context);

}  // namespace nevo::compact::content
