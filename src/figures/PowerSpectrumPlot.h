#pragma once

// The interactive log-PSD plot of the Power Spectral Analysis page as a figure value: the rules
// that keep a visible frequency window valid while zooming and panning, the plotted points and
// their log-power range, the per-channel readouts at a tapped frequency or over a selected band
// with their texts, the short tick texts, and the drawing of the canvas (frame, band shading,
// selection, grid with labels, one curve and peak marker per channel, the readout marker).
// Pure values and functions; the screen and the tests draw through a Surface.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/FigureKit.h"
#include "figures/Surface.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo::figures {

// A closed frequency range in Hz.
struct FrequencyRange {
    double lower = 0;
    double upper = 0;

    double width() const { return upper - lower; }
    double centre() const { return (lower + upper) / 2; }
    bool operator==(const FrequencyRange&) const = default;
};

// Every range keeps 0.5 Hz between its ends and every limit is first raised to 0.5 Hz.
inline constexpr double kMinimumFrequencySpan = 0.5;

// The whole axis (0, limit) when asked, else the requested range held inside it.
FrequencyRange clampFrequencyRange(const FrequencyRange& requested, bool whole, double limit);
// A window of `width` around `centre`, moved inside 0 ... limit.
FrequencyRange centeredFrequencyRange(double centre, double width, double limit);
// The range scaled about its centre (a scale above 1 zooms in).
FrequencyRange zoomedFrequencyRange(const FrequencyRange& range, double scale, double limit);

// The upper limit of the plot: the largest bin in (0, 80] Hz of all results, held to [1, 80];
// 80 without one.
double psdUpperFrequencyLimit(const std::vector<PowerSpectrumChannelResult>& results);
// The effective visible window of an optional zoom under the limit.
FrequencyRange effectiveFrequencyRange(const std::optional<FrequencyRange>& visible, double limit);

struct PlotPoint {
    double frequency = 0;
    double logPower = 0;

    bool operator==(const PlotPoint&) const = default;
};

// log10 of a power raised to a floor of 1e-18 (so the lowest value is -18).
double plottedLogPower(double power);
// The usable bins (positive, finite power) with a frequency in [from, to], in bin order.
std::vector<PlotPoint> spectrumPoints(const PowerSpectrumChannelResult& result, double from, double to);
std::vector<PlotPoint> allSpectrumPoints(const std::vector<PowerSpectrumChannelResult>& results, double from,
                                         double to);
// The lowest and highest plotted value inside [from, to]; the highest is raised to lowest + 1e-9
// when it is not above it.
std::optional<std::pair<double, double>> visibleLogPowerRange(
    const std::vector<PowerSpectrumChannelResult>& results, double from, double to);
// The strongest usable bin inside [from, to]; the first on a tie.
std::optional<PlotPoint> bandPeak(const PowerSpectrumChannelResult& result, double from, double to);

// ---- readouts ----

struct PowerSpectrumReadoutRow {
    enum class UnavailableReason { outsideCoveredFrequencyRange, noValidSpectrumBins, noBinsInSelectedBand };

    std::int64_t channelIndex = 0;
    std::string channelLabel;
    std::int64_t colorIndex = 0;  // the result's position, its palette entry
    double frequency = 0;
    double logPower = 0;
    bool isAvailable = false;
    std::optional<UnavailableReason> unavailableReason;

    // "3-Cz-2".
    std::string identity() const;
    bool operator==(const PowerSpectrumReadoutRow&) const = default;
};

// One row per result at a tapped frequency: its nearest usable bin above 0 Hz while the frequency
// lies within one frequency resolution of the channel's covered bins.
std::vector<PowerSpectrumReadoutRow> readoutRows(const std::vector<PowerSpectrumChannelResult>& results,
                                                 double frequency);
// One row per result over a band: its strongest usable bin inside the band.
std::vector<PowerSpectrumReadoutRow> bandReadoutRows(const std::vector<PowerSpectrumChannelResult>& results,
                                                     double from, double to);

std::string_view readoutReasonText(PowerSpectrumReadoutRow::UnavailableReason reason);
// "%.0f" from 10 on, else "%.2f": the format is chosen before rounding (9.999 reads 10.00).
std::string readoutNumberText(double value);
// "Selected band 8.00–13 Hz (Δ 5.00 Hz)" and "Tapped ≈ 9.50 Hz".
std::string selectionReadoutHeader(const FrequencyRange& band);
std::string tapReadoutHeader(double frequency);
// "Fz: peak 10.00 Hz, log₁₀ PSD 1.25", "Fz: 9.50 Hz, log₁₀ PSD 1.25" or "Fz: <reason>".
std::string readoutLineText(const PowerSpectrumReadoutRow& row, bool isSelection);
// Six or more lines scroll, at most 108 points high.
inline constexpr std::size_t kScrollingReadoutRows = 6;
inline constexpr double kReadoutMaximumHeight = 108;

// ---- number texts ----

// Short tick texts: "0" below 1e-12 in magnitude; powers of ten from 10000 on and below 0.01
// ("10⁴", "2.5×10⁴", "−10⁻³"); otherwise two decimals at most, trailing zeros dropped; minus signs
// are U+2212.
std::string plotNumberText(double value);
// The integer with superscript digits and minus sign.
std::string superscriptExponentText(std::int64_t value);

// ---- the canvas ----

// The channel palette: blue, orange, green, purple, red, teal, indigo, brown, entry i mod 8.
const DynamicColour& channelColour(std::size_t position);

struct PowerSpectrumPlotFigure {
    // Shared, not copied: the plot draws again for every step of a gesture.
    std::shared_ptr<const std::vector<PowerSpectrumChannelResult>> results;
    FrequencyRange visible;  // the effective window
    std::optional<FrequencyRange> selection;
    std::optional<double> readoutFrequency;
    bool usesWorkspacePanels = true;
    DynamicColour accent = dynamicColour(0x007AFF, 0x0A84FF);

    static constexpr double kPlotHeight = 240;
    static constexpr double kCompactInset = 18;

    const std::vector<PowerSpectrumChannelResult>& curves() const;
    // The plot area of a canvas: margins 38, 10, 8, 20 in the workspace layout, the compact inset
    // on every side otherwise.
    Rect plotArea(double width, double height) const;
    // The frequency under a canvas x, held to the visible window.
    double frequencyAt(double x, double width, double height) const;
    // "Mode Inspect; visible frequency 0.000 to 80.000 Hz; log10 PSD -1.000 to 2.000".
    std::string stateSummary(std::string_view modeTitle) const;
    void draw(Surface& surface, double width, double height, bool dark) const;
};

// The vertical grid step for a visible span, and the log-power step for a y span.
double frequencyTickStep(double span);
double logPowerTickStep(double span);

}  // namespace nevo::figures
