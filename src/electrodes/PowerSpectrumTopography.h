#pragma once

// A power-spectrum result as scalp topographies: one interpolated head per band (delta to gamma),
// coloured by each channel's band power over the analysed range, bad channels shown but left out
// of the colours. Also the band titles, the channels the recording's own review marks bad, the
// band-power table by channel, and the two text exports (CSV of the values, SVG of the heads).
// Nothing of a topography is stored: it is rebuilt from the analysis whenever it is needed.

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "electrodes/ScalpMapPicture.h"
#include "model/analysis/AnalysisResultTable.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/recording/ElectrodeLayoutRecord.h"
#include "model/recording/Recording.h"

namespace nevo {

struct PowerSpectrumTopography {
    struct Map {
        PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::delta;
        // Its values are this band's values as the analysis gives them, bad channels included and
        // not-finite values kept; the image is absent when no spline could be fitted.
        ScalpMapPicture picture;
        std::optional<ScalpMapRange> range;  // absent when the band has no finite value

        std::string id() const { return std::string(toRaw(band)); }
    };

    std::vector<Map> maps;  // one per band of `bands`, in that order
    std::string unit;       // "%" relative, "µV²" absolute
    bool isRelative = false;
    bool sharedScale = false;
    std::vector<std::string> placed;  // labels with a place and a value in some band, sorted
    std::vector<std::string> bad;     // the caller's bad labels, sorted

    static constexpr std::array<PowerSpectrumFrequencyBand, 5> bands{
        PowerSpectrumFrequencyBand::delta, PowerSpectrumFrequencyBand::theta,
        PowerSpectrumFrequencyBand::alpha, PowerSpectrumFrequencyBand::beta,
        PowerSpectrumFrequencyBand::gamma};

    // Never fails: an analysis without usable values gives five maps without images.
    static PowerSpectrumTopography build(const PowerSpectrumAnalysis& analysis, bool relative,
                                         bool sharedScale, const std::set<std::string>& bad,
                                         const std::optional<RecordingElectrodeLayout>& layout);

    // The band's value per recorded channel label: absolute power, or relative power x 100, from
    // the first entry of the band whose validity (and, relative, relative validity) is present and
    // valid. Montage-derived channels are skipped; a later result of a label replaces an earlier
    // one; values are kept even when they are not finite.
    static std::map<std::string, double> bandValues(const PowerSpectrumAnalysis& analysis,
                                                    PowerSpectrumFrequencyBand band, bool relative);

    // The labels of the channels the recording's review marks bad, in marking order; empty for a
    // run on preprocessed data (it has dealt with its bad channels) or without a review.
    static std::vector<std::string> reviewedBadLabels(const Recording& recording,
                                                      const PowerSpectrumAnalysis& analysis);

    // "Delta 0.5 to 4 Hz".
    static std::string bandTitle(PowerSpectrumFrequencyBand band);

    // One row per label with a value in any band, largest alpha value first (a label without one
    // last), cells "12.5%" (relative) or the scale text (absolute), "Unavailable" when missing.
    static AnalysisResultTable bandPowerTable(const PowerSpectrumAnalysis& analysis, bool relative);

    // The CSV of the band values of every recorded channel (bad ones included), absolute and
    // relative, for the range [start, start + duration] seconds.
    static std::string csvText(const PowerSpectrumAnalysis& analysis, const std::string& recordingLabel,
                               double rangeStart, double rangeDuration);
    // The heads as one SVG document.
    static std::string svgText(const PowerSpectrumTopography& topography, const std::string& title,
                               const std::string& subtitle);
};

// A whole number as an integer ("4"), any other with one decimal ("0.5").
std::string trimmedNumberText(double value);

// Sorts the labels by their value, largest first, a label without a value (or with NaN) counting as
// minus infinity; equal values keep their order.
void sortLabelsByValueDescending(std::vector<std::string>& labels,
                                 const std::map<std::string, double>& values);

}  // namespace nevo
