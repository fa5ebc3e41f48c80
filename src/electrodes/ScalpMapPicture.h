#pragma once

// The pieces every coloured head is made of: where channel labels sit on the head, the value
// range of a colour scale, the two palettes, the interpolated 120 x 120 head picture and the one
// number text of colour-bar ends and value labels. Pure value code: nothing here draws on screen.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/EnumTable.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "figures/Surface.h"
#include "model/analysis/ScalpTopographyRecords.h"
#include "model/recording/ElectrodeLayoutRecord.h"

namespace nevo {

// A placed electrode: the label as the caller gave it and its unit-length point on the head.
struct ScalpMapElectrode {
    std::string label;
    ScalpSphericalLayout::Point point;

    bool operator==(const ScalpMapElectrode&) const = default;
};

// The labels that can be placed on the head, in label order. With a layout a label is placed by
// the layout's position of the same canonical label (non-scalp channels never are); without one
// by its recognised 10-10 name, unless the labels as a whole follow BioSemi or EGI numbering. A
// label whose point coincides (within about 0.26 degrees) with an earlier one is left out.
std::vector<ScalpMapElectrode> scalpPositions(const std::vector<std::string>& labels,
                                              const std::optional<RecordingElectrodeLayout>& layout);

struct ScalpMapRange {
    double lower = 0;
    double upper = 1;
    bool isLogarithmic = false;

    bool operator==(const ScalpMapRange&) const = default;

    // The value's position in the range, normally in 0 ... 1: a logarithmic range clamps, a linear
    // one does not (the colour step does); an empty, reversed or non-positive logarithmic range
    // puts every value at 0.5.
    double fraction(double value) const;

    // Each drops the values that are not finite and gives nothing when none is left.
    // [min, max], widened by 0.5 on both sides when min == max; never logarithmic.
    static std::optional<ScalpMapRange> linear(const std::vector<double>& values);
    // Logarithmic [min, max] when every value is positive and not all are equal, else linear().
    static std::optional<ScalpMapRange> power(const std::vector<double>& values);
    // [-m, m] with m the largest magnitude (1 when every value is 0): zero change sits at 0.5.
    static std::optional<ScalpMapRange> change(const std::vector<double>& values);
};

enum class ScalpMapColourScale { power, change };
NEVO_ENUM_TEXTS(ScalpMapColourScale, {ScalpMapColourScale::power, "power"},
                {ScalpMapColourScale::change, "change"});

struct ScalpMapColourStop {
    double position = 0;
    figures::Colour colour;  // opaque sRGB, each component n / 255
};

// The palette's fixed stops in ascending position.
const std::vector<ScalpMapColourStop>& scalpMapColourStops(ScalpMapColourScale scale);
// The colour at a position: a position that is not finite or is negative counts as 0, one above 1
// as 1; between two stops the components are interpolated linearly.
figures::Colour scalpMapColour(ScalpMapColourScale scale, double position);
// The palette as a linear gradient, one stop per colour stop, in order.
std::vector<figures::Surface::GradientStop> scalpMapGradient(ScalpMapColourScale scale);

inline constexpr int scalpMapPictureSize = 120;

struct ScalpMapPicture {
    // The electrodes with a finite value that entered the interpolation, in label order.
    std::vector<ScalpMapElectrode> electrodes;
    // Placed electrodes the caller left out of the interpolation (bad channels).
    std::vector<ScalpMapElectrode> excluded;
    // Every finite value the caller gave, by label (excluded labels included).
    std::map<std::string, double> values;
    // 120 x 120 pixels, row 0 at the nose; absent when the interpolation could not be made.
    std::optional<figures::Image> image;

    bool operator==(const ScalpMapPicture&) const = default;

    // From parallel lists of labels and values (paired up to the shorter list; a repeated label
    // keeps its later finite value). Never fails: fewer than three electrodes with values or a
    // spline system that cannot be solved leaves `image` absent.
    static ScalpMapPicture make(const std::vector<std::string>& labels, const std::vector<double>& values,
                                const std::optional<RecordingElectrodeLayout>& layout,
                                const ScalpMapRange& range, ScalpMapColourScale scale);
    // From a band-power map: the excluded labels are placed and listed but do not shape the
    // colours; their values stay in `values`.
    static ScalpMapPicture make(const ScalpBandPowerTopomap& topomap, const std::set<std::string>& excluded,
                                const std::optional<RecordingElectrodeLayout>& layout,
                                const ScalpMapRange& range, ScalpMapColourScale scale);

    // Colours a grid of 120 x 120 cells (as interpolateGrid makes it with size 120): each cell with
    // a value becomes an opaque pixel of the palette, empty cells stay transparent. A grid of
    // another size gives nothing.
    static std::optional<figures::Image> render(const std::vector<std::optional<double>>& grid,
                                                const ScalpMapRange& range, ScalpMapColourScale scale);
};

// The number text of colour-bar ends, pointer labels and value summaries: "%.0f" for magnitudes
// from 1000 below 1000000, else "%.3g"; negative zero reads "0".
std::string scalpScaleText(double value);

}  // namespace nevo
