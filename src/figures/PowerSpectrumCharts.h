#pragma once

// The three column charts of a power spectral analysis on its page: the band powers of the first
// 8 channels (absolute on a logarithmic axis or relative in per cent), the five band ratios of the
// first 8 channels on a logarithmic axis, and each channel's peak frequency as a column. Each is a
// key over a 214-point canvas drawn on one Surface, with the texts assistive technologies read.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "figures/FigureBars.h"
#include "figures/FigureRangeRows.h"
#include "figures/TimeDomainCharts.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo::figures {

inline constexpr std::size_t kSpectrumChartChannels = 8;
inline constexpr double kSpectrumChartCanvasHeight = 214;

// The shown value of a channel's band: the first entry of the band whose validity (and, relative,
// relative validity) is valid; absolute power, or relative power x 100.
std::optional<double> bandPowerShownValue(const PowerSpectrumChannelResult& channel,
                                          PowerSpectrumFrequencyBand band, bool relative);

struct WorkspaceBandPowerBars {
    std::vector<PowerSpectrumChannelResult> results;
    bool relative = false;

    std::vector<PowerSpectrumChannelResult> shown() const;
    std::optional<double> value(const PowerSpectrumChannelResult& channel,
                                PowerSpectrumFrequencyBand band) const;
    // The bands at least one shown channel has a finite value for, in band order.
    std::vector<PowerSpectrumFrequencyBand> shownBands() const;
    FigureBars figure() const;
    FigureKey key() const;  // two or more channels only
    std::string accessibilityLabel() const;
    // "Alpha: Fz 12, Cz 8.5; Beta: ...".
    std::string accessibilityValue() const;
    double height(Surface& surface, double width) const;
    void draw(Surface& surface, double width, bool dark) const;
};

struct BandRatioChart {
    std::vector<PowerSpectrumChannelResult> results;
    bool usesWorkspacePanels = true;

    std::vector<PowerSpectrumChannelResult> shown() const;
    FigureBars figure() const;
    FigureKey key() const;
    static std::string accessibilityLabel() { return "Band ratio chart, log scale"; }
    // "Fz: Theta / Beta 1.26, Alpha / Theta unavailable, ...; Cz: ...".
    std::string accessibilityValue() const;
    double height(Surface& surface, double width) const;
    // The columns, or "No ratio values" over the empty canvas without a channel.
    void draw(Surface& surface, double width, bool dark) const;
};

// The group labels of the five ratios ("θ / β" ... "(δ+θ)/(α+β)").
std::string bandRatioSymbolTitle(PowerSpectrumBandRatio ratio);

struct PeakFrequencyChart {
    std::vector<PowerSpectrumChannelResult> results;

    FigurePeakColumns figure() const;
    static std::string accessibilityLabel() { return "Peak frequency chart, Hz"; }
    // "Fz 10.0 Hz, Cz none".
    std::string accessibilityValue() const;
    double height(Surface&, double) const { return kSpectrumChartCanvasHeight; }
    void draw(Surface& surface, double width, bool dark) const;
};

inline constexpr std::string_view kNoRatioValues = "No ratio values";

}  // namespace nevo::figures
