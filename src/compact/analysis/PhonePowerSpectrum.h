#pragma once

// The compact power spectrum page without Qt: which saved run the page counts as shown, its
// status word, subtitle, scope line and notices; the figures and tables of its five views; the
// texts of its settings column, presets panel and export sheet; and the scalp topography card's
// table, colour-bar texts and the head drawing. Everything is computed from the shared page's
// state each time it is asked for: nothing here is stored.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysispages/AnalysisCatalogue.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "compact/charts/PhoneChartSurface.h"
#include "compact/charts/PhoneFigurePage.h"
#include "electrodes/PowerSpectrumTopography.h"
#include "kit/PhoneTimeTexts.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::compact::spectrum {

using View = analysispages::PowerSpectrumSubanalysis;
using DisplayMode = PowerSpectrumDisplayMode;

inline constexpr std::string_view kModuleTitle = "Power Spectral Analysis";
// The five views in chip order (also the order of the view cases).
inline constexpr std::array<View, 5> kViews{View::fullSpectrum, View::bandPowerBreakdown, View::peakFrequency,
                                            View::bandRatio, View::scalpTopography};
std::string_view viewTitle(View view);
// The view's position among the five; 0 for none.
int viewIndex(View view);
// The view at a chip position; none outside 0 ... 4.
std::optional<View> viewAt(int index);

// ---- the saved run shown, the status word, the subtitle ----

enum class ResultState { none, upToDate, changed, computing };
std::string_view resultStateText(ResultState state);  // "none", "upToDate", "changed", "computing"

// The run saved from this page while the library holds it, else the opened run's stored form
// (itself when the library no longer holds it), else none.
std::optional<AnalysisRunRecord> shownRun(const std::optional<Uuid>& savedHere,
                                          const std::optional<AnalysisRunRecord>& opened,
                                          const std::vector<AnalysisRunRecord>& runs);
// The spectrum stored in a run; null for a run of another module or without a snapshot.
const PowerSpectrumAnalysis* runSpectrum(const AnalysisRunRecord* run);

// What the page shows of the shared page's cycle.
struct PageFacts {
    const PowerSpectrumAnalysis* result = nullptr;
    const AnalysisRunRecord* shown = nullptr;
    bool isComputing = false;
    bool isDirty = false;
    bool isExporting = false;
};
bool differsFromShownRun(const PageFacts& facts);
ResultState resultState(const PageFacts& facts);
bool isSavedRun(const PageFacts& facts);
bool canSave(const PageFacts& facts);
bool canExport(const PageFacts& facts);
std::string_view saveTitle(const PageFacts& facts);  // "Save as New Run" over a shown run, else "Save Run"

// "Saved today, 09:05", "Saved Mar 4, 09:05" or "<title>, saved today, 09:05"; none without a run.
std::optional<std::string> subtitle(const AnalysisRunRecord* shown, Timestamp now,
                                    const kit::PhoneCalendar& calendar = {});

// ---- the scope line and the notices ----

// One to three labels joined by ", ", else "<n> channels".
std::string channelsText(const std::vector<std::string>& labels);
// The labels of a selection, ascending by index, each looked up in the recording (unknown ones skipped).
std::vector<std::string> selectionLabels(const Recording& recording, const std::set<std::int64_t>& selection);
// The chosen source's label when it is a processed choice of the list, else "Original".
std::string sourceText(const std::vector<AnalysisDataSourceSnapshot>& choices, std::string_view selectedID);
// "<name> | <channels> | <source>".
std::string scopeLine(std::string_view recordingName, const std::vector<std::string>& labels,
                      std::string_view source);

inline constexpr std::string_view kDataSourceChangedNotice =
    "Data source changed. Recompute to update figures and tables.";
// A status confirming a success is not repeated as a notice.
bool isSuccessStatus(std::string_view status);
std::vector<std::string> notices(bool isDirty, bool isComputing,
                                 const std::optional<std::string>& rangeMessage,
                                 const std::optional<std::string>& actionStatus);
// The result's warnings then the inline ones, each text once at its first position.
std::vector<std::string> distinctSafetyNotices(const std::vector<std::string>& resultWarnings,
                                               const std::vector<std::string>& inlineWarnings);

// ---- figures and tables of the views ----

// The band's value: absolute power, or relative power x 100 (which also needs a valid relative
// validity); none for a missing or invalid entry.
std::optional<double> bandValue(const PowerSpectrumChannelResult& result, PowerSpectrumFrequencyBand band,
                                DisplayMode mode);
std::string_view powerUnitText(DisplayMode mode);  // "µV²" or "% of the total"
// "0.2 to 128 Hz" (lowest positive to highest bin), else "the spectrum".
std::string spectrumSpanText(const PowerSpectrumAnalysis& analysis);
// The band name of a peak over half-open bands; gamma alone keeps its upper edge (80 Hz). Empty
// outside every band or for a value that is not finite.
std::string peakLabel(double frequency);

inline constexpr std::array<PowerSpectrumFrequencyBand, 5> kFiveBands{
    PowerSpectrumFrequencyBand::delta, PowerSpectrumFrequencyBand::theta, PowerSpectrumFrequencyBand::alpha,
    PowerSpectrumFrequencyBand::beta, PowerSpectrumFrequencyBand::gamma};
// "θ / β" ... "(δ+θ)/(α+β)" for the chart; the table's last heading has spaces around the slash.
std::string_view ratioChartGroup(PowerSpectrumBandRatio ratio);
std::string_view ratioTableHeading(PowerSpectrumBandRatio ratio);

std::vector<charts::PhoneFigure> figureList(const PowerSpectrumAnalysis* analysis, View view,
                                            DisplayMode mode);
std::vector<charts::PhoneSheetTable> tableList(const PowerSpectrumAnalysis* analysis, View view,
                                               DisplayMode mode);
charts::PhoneSheetTable bandPowerTable(const PowerSpectrumAnalysis& analysis, DisplayMode mode);
charts::PhoneSheetTable peakTable(const PowerSpectrumAnalysis& analysis);
charts::PhoneSheetTable ratioTable(const PowerSpectrumAnalysis& analysis);
charts::PhoneSheetTable::Row peakRow(const PowerSpectrumChannelResult& result);

// How a table card shows a table, by its title.
struct TableLook {
    std::optional<int> highlight;
    std::vector<double> weights;
    bool uppercasesHeadings = true;
};
TableLook tableLook(std::string_view title);

// ---- settings ----

std::string_view algorithmTitle(PowerSpectrumAlgorithm algorithm);  // "Welch PSD", "FFT"
// The integer text within 0.001 of a whole number, else "%.1f".
std::string settingNumberText(double value);
// The result's window: "Hann, 2 s", "Hann, 3.9 s", "Hann, the whole range"; "Hann" without a result.
std::string windowText(const PowerSpectrumAnalysis* analysis);
inline constexpr std::string_view kBuiltInPresetName = "Default Welch 50%";
// "Built in", "Saved by you" or "" without a preset.
std::string_view presetSource(const AnalysisParameterPreset* preset);

// ---- presets panel ----

// "0.5 to 80 Hz" from the first band's lower to the last band's upper edge.
std::string presetBandSpanText(PowerSpectrumFrequencyBand first, PowerSpectrumFrequencyBand last);
// "Hann 2 s | 50% | 0.5 to 80 Hz".
std::string presetDetailLine(const AnalysisParameterPreset& preset, std::optional<double> sampleRate);
bool isBuiltInPreset(const AnalysisParameterPreset& preset);
// The presets without those of `id`; a list left empty holds one new built-in preset.
std::vector<AnalysisParameterPreset> withoutPreset(std::vector<AnalysisParameterPreset> presets,
                                                   const Uuid& id, Timestamp now);
// "Delete \"<name>\"?"
std::string presetDeleteTitle(std::string_view name);

// ---- exports ----

struct ExportRow {
    std::string key;  // "figure-png", "topography-csv", "csv", "json", "all", "print"
    std::string icon;
    std::string title;
    std::string line;
    double height = 52;
    std::string identifier;
};
struct ExportSection {
    std::string title;  // empty for the print card
    double topSpacing = 0;
    std::vector<ExportRow> rows;
};
std::vector<ExportSection> exportSections(View view);
// "<anonymised id> PSD <view title>" and "<anonymised id> PSD results" as stems.
std::string figureStem(std::string_view anonymizedId, View view);
std::string allResultsStem(std::string_view anonymizedId);
// "Power Spectral Analysis | <view title>" (files) and "Power Spectral Analysis" (print).
std::string figurePageTitle(View view);

// ---- scalp topography card ----

// "0.5 to 4 Hz".
std::string toRangeText(PowerSpectrumFrequencyBand band);
std::string scalpBarEndText(double value, std::string_view unit, bool withUnit);
std::string sharedScaleNote(const PowerSpectrumAnalysis& analysis, DisplayMode mode);
std::string topographyCaption(std::size_t placed);
inline constexpr std::string_view kTooFewText =
    "Fewer than three channels have a place on the head: name them as 10-20 or 10-10 positions, or place "
    "the electrodes.";
// Every placed label with a value in a band, largest alpha first; none without three placed labels.
std::optional<charts::PhoneSheetTable> topographyTable(const PowerSpectrumAnalysis& analysis,
                                                       const PowerSpectrumTopography& topography,
                                                       DisplayMode mode);

// The head of a scalp map: a disc of radius 0.4 W centred at (0.5 W, 0.53 H), the picture clipped
// to it, the outline with nose and ears, a dot at each electrode and a larger one at each excluded one.
struct TopographyHead {
    ScalpMapPicture picture;

    // Where a point of the unit sphere lands on a head of radius R around (cx, cy).
    static charts::Point position(const ScalpSphericalLayout::Point& point, double cx, double cy,
                                  double radius);
    void draw(charts::PhoneChartSurface& surface, charts::Size size) const;
};
// The nine stops of the power scale at 0, 0.125, ..., 1.
std::vector<charts::PhoneGradientStop> scaleGradient();

}  // namespace nevo::compact::spectrum
