#pragma once

// The compact Prepare Signal page's rules without its views: the five steps and the action bar
// of the shown run, the three prompts (start, duration, high-pass) with their readers and
// clamps, the Excluded Windows coverage of the bad stretches, the progress and status texts, the
// ICA removal and fit texts, the run summary rows, the run name and which status the page shows,
// the traces a window draws and their scale, the spectrum's channel and the component names and
// paging. The page state they read is the shared Prepare Signal page's; nothing here keeps any.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/analysis/AnalysisOperationProgress.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ChannelReviews.h"
#include "model/quality/ICADecomposition.h"

namespace nevo::compact::preprocess {

// ---- steps and the action bar ----
inline constexpr std::array<std::string_view, 5> kPhoneStepTitles = {"Window", "Bad Channels", "Filters",
                                                                     "ICA", "Save"};
// The step shown: 0 to 3 as they are, anything above 3 the Save step (4); below 0 the first.
int phoneShownStep(int step);
// "PreprocessStepContent-" and the shown step's title.
std::string phoneStepContentIdentifier(int step);
// The steps before the current one, marked done.
std::vector<int> phoneDoneSteps(int step);

struct PhoneBarButton {
    enum class Action { back, next, save, openCleaned, useInAnalysis };
    Action action = Action::next;
    std::string title;
    std::string identifier;
    bool primary = false;
    bool operator==(const PhoneBarButton&) const = default;
};
// The bar's buttons in order: with a shown run (the page's saved run whose id is the one this
// page saved) Open Cleaned Signal and Use in Analysis on every step; else Next, Back and Next, or
// the Save button ("Apply ICA and Save" when components are removed).
std::vector<PhoneBarButton> phoneActionBar(int step, bool hasShownRun, bool removesComponents);
bool phoneSaveEnabled(bool hasSelectedChannels, bool isLoading);

// ---- prompts ----
// A decimal number in the C locale, blanks (not line breaks) trimmed, the whole text the
// number; not-a-number and the infinities are refused.
std::optional<double> phoneReadDecimal(std::string_view text);
// The start the typed text asks for, held inside the recording; absent when it does not read as
// a clock text (12:30.0, 95) or reads as something not finite.
std::optional<double> phoneTypedStart(std::string_view text, double recordingSeconds, double windowDuration);
struct PhoneWindow {
    double start = 0;
    double duration = 1;
    bool operator==(const PhoneWindow&) const = default;
};
// The window the typed duration asks for: at least 1 s, at most 300 s and the recording's
// length, the start pulled back so the window ends inside the recording; absent when the text is
// not one decimal number (clock texts are refused).
std::optional<PhoneWindow> phoneTypedDuration(std::string_view text, double recordingSeconds,
                                              double windowStart);
// The high-pass cut-off the typed text asks for, held to 0.1 ... 5 Hz.
std::optional<double> phoneTypedHighPass(std::string_view text);
// "%g" of a number (0.5, 1, 0.25).
std::string phoneNumberText(double value);
// "%.1f" of a number.
std::string phoneTenthsText(double value);

// ---- bad stretches and progress ----
// Whether an excluded window of this recording holds the stretch (a microsecond's leeway).
bool phoneStretchIsCovered(const BadStretch& stretch, const std::vector<ExcludedAnalysisWindow>& windows,
                           const Uuid& recordingID);
// Every stretch covered (true for none).
bool phoneStretchesAreCovered(const std::vector<BadStretch>& stretches,
                              const std::vector<ExcludedAnalysisWindow>& windows, const Uuid& recordingID);
// "Looking, 45%" (an absent fraction is 0).
std::string phoneLookingText(std::optional<double> fraction);
// "Working out the time left", "Less than a minute left" or "About 2 min left".
std::string phoneTimeLeftText(std::optional<double> fraction, double elapsedSeconds);
// The bad-stretch status line: a finished search's result wins over a running one.
std::string phoneStretchStatus(bool hasScan, const std::vector<BadStretch>& stretches,
                               const std::optional<AnalysisOperationProgress>& running);
// The bad-stretch card's caption: {lead, rest}.
std::pair<std::string, std::string> phoneStretchCaption(
    bool hasScan, const std::vector<BadStretch>& stretches,
    const std::optional<AnalysisOperationProgress>& running, double recordingSeconds);

// ---- ICA texts ----
// "IC%02d".
std::string phoneComponentName(std::int64_t index);
// "3 components removed: 2 eye, 1 heart"; indexes outside the scores are skipped.
std::string phoneRemovalSummary(const PreprocessingICARemoval& removal);
// "2 of 12 removed".
std::string phoneRemovalCountText(const PreprocessingICARemoval& removal);
// The fit caption {lead, rest}: "18 channels", " in the fit | Fp1, T7 left out".
std::pair<std::string, std::string> phoneICAFitCaption(std::size_t channelsInFit,
                                                       const std::vector<std::string>& markedBadLabels);
// "12 components from 19 channels, T7 left out".
std::string phoneICASummary(const ICADecomposition& decomposition,
                            const std::vector<std::string>& markedBadLabels);
// The progress card's title for a fit phase.
std::string phoneICAPhaseTitle(std::string_view phase);
// The next or previous component of `count` (delta -1 or +1), held inside 0 ... count - 1;
// absent when there are no components.
std::optional<std::int64_t> phonePagedComponent(std::int64_t index, int delta, std::int64_t count);

// ---- the Save step ----
struct PhoneRunSummaryInputs {
    struct Channel {
        std::int64_t index = 0;
        std::string label;
    };
    std::vector<Channel> signalChannels;  // in channel order
    std::set<std::int64_t> selected;
    std::set<std::int64_t> markedBad;
    bool interpolates = false;
    DetrendMethod detrend = DetrendMethod::none;
    bool highPassEnabled = false;
    double highPassCutoff = 0.5;
    std::optional<double> notchHz;
    PreprocessingReferenceMethod reference = PreprocessingReferenceMethod::keepCurrent;
    bool hasDecomposition = false;
    std::optional<PreprocessingICARemoval> removal;
};
// The seven rows (Channels, Bad channels, Detrend, High-pass, Line-noise notch, Reference, ICA).
std::vector<std::pair<std::string, std::string>> phoneRunSummaryRows(const PhoneRunSummaryInputs& in);
std::string_view phoneReferenceTitle(PreprocessingReferenceMethod method);
bool phoneReferenceUsesChannels(PreprocessingReferenceMethod method);
// "Choose", "Fp1", "A1 and A2" or "3 channels".
std::string phoneReferenceChannelsText(const std::vector<std::string>& chosenLabels);
// The name the field shows: the typed one when not empty (a space counts), else the default.
std::string phoneRunNameShown(const std::string& typed, const std::string& defaultName);
// The status the page shows, or nothing for the confirmations it leaves out.
std::optional<std::string> phoneStatusLine(const std::optional<std::string>& status, bool hasShownRun);

// ---- traces and spectra ----
// Which of the window's traces (by position) are drawn: Fp1, F3, C3, P3 and O1 when all five
// exist (any case), else the first five.
std::vector<std::size_t> phonePickedTraces(const std::vector<std::string>& labels);
// Mean and largest deviation of the first n finite samples; non-finite samples are left out.
struct PhoneTraceSpread {
    double mean = 0;
    double deviation = 0;
};
PhoneTraceSpread phoneTraceSpread(const float* samples, std::size_t count);
PhoneTraceSpread phoneTraceSpread(const double* samples, std::size_t count);
// The samples of a trace's first five seconds.
std::size_t phoneShownSamples(std::size_t count, double sampleRate);
// Points per microvolt of one scale for all rows: 9 / the largest deviation.
double phoneTraceScale(const std::vector<double>& deviations);
// The spectrum panel shown: the chosen id's, else "FZ" (any case), else the first; none empty.
std::optional<std::size_t> phoneSpectrumPanel(const std::vector<std::string>& ids,
                                              const std::vector<std::string>& labels,
                                              const std::optional<std::string>& selectedID);

}  // namespace nevo::compact::preprocess
