#pragma once

// What the three views of a power-spectrum topography show, without a window: the row of band
// heads with their colour bars (drawn through the figure surface), the power-spectrum page's card
// (its texts, its build key and when it rebuilds, which of its three contents it shows), the
// saved-run view and the export figure that becomes the PNG and PDF files.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "electrodes/PowerSpectrumTopography.h"
#include "electrodes/ScalpHeadDrawing.h"
#include "electrodes/WorkspaceBandPowerMaps.h"
#include "figures/FigureFiles.h"
#include "figures/Surface.h"
#include "model/recording/Recording.h"

namespace nevo {

// The five band heads side by side, each with its colour bar when the scale is per map, or one
// shared bar under the row.
struct PowerSpectrumTopographyHeads {
    PowerSpectrumTopography topography;

    struct Column {
        ScalpBandPowerHead head;               // band title, picture, unit, small dots
        std::optional<ScalpMapColourBar> bar;  // per-map scale with a range: without its name
        std::string identifier;                // "ScalpTopography-" and the band's raw name
    };
    std::vector<Column> columns() const;
    // The shared scale's bar (with its name) when the scale is shared and the first map has a range.
    std::optional<ScalpMapColourBar> sharedBar() const;

    static constexpr double spacing = 8;
    static constexpr double columnSpacing = 12;
    static constexpr double columnItemSpacing = 5;
    static constexpr double maximumColumnWidth = 150;
    static constexpr double maximumSharedBarWidth = 360;
    static constexpr double titleSpacing = 4;  // between a head and its title
    static figures::Font titleFont() { return {11, figures::FontWeight::regular, false}; }

    double columnWidth(double width) const;
    double height(figures::Surface& surface, double width) const;
    // Draws from the top of the frame, centred in its width.
    void draw(figures::Surface& surface, const figures::Rect& frame, const ScalpHeadColours& colours) const;
};

// The power-spectrum page's card of the current result.
class PowerSpectrumTopographyCard {
public:
    // What the build depends on; all four fields compare element by element.
    struct Key {
        Uuid analysis;
        bool relative = false;
        bool shared = false;
        std::vector<std::string> bad;

        bool operator==(const Key&) const = default;
    };

    enum class Content { drawing, heads, tooFewPlaced };

    static Key key(const PowerSpectrumAnalysis& analysis, const Recording& recording,
                   PowerSpectrumDisplayMode displayMode, bool sharedScale);

    // Builds when nothing is built yet or the key changed (another result, a control, the
    // recording's review); the previous topography stays until the new one replaces it. Returns
    // whether it built.
    bool update(const PowerSpectrumAnalysis& analysis, const Recording& recording,
                PowerSpectrumDisplayMode displayMode, bool sharedScale);

    const std::optional<PowerSpectrumTopography>& topography() const { return topography_; }
    Content content() const;

    static std::string title() { return "Scalp Topography"; }
    // "Band power on the head | 00:12 to 00:42 | 19 channels | spherical spline" (0 before the
    // first build).
    std::string caption(double rangeStart, double rangeDuration) const;
    static std::string info();
    static std::string drawingText() { return "Drawing the maps."; }
    static std::string tooFewPlacedText();
    // The sentence under the heads, with the red-dots sentence when channels are marked bad.
    static std::string headsNote(const PowerSpectrumTopography& topography);
    static std::string colourScaleValue(bool sharedScale) { return sharedScale ? "Shared" : "Per Map"; }
    static std::string displayModeTitle(PowerSpectrumDisplayMode mode) {
        return mode == PowerSpectrumDisplayMode::relative ? "Relative" : "Absolute";
    }
    static std::string identifier() { return "ScalpTopographyCard"; }
    static std::string powerPickerPrefix() { return "ScalpTopographyPower"; }
    static std::string colourScaleIdentifier() { return "ScalpTopographyColourScale"; }
    static std::string colourScaleLabel() { return "Colour scale"; }

private:
    std::optional<Key> key_;
    std::optional<PowerSpectrumTopography> topography_;
};

// The heads of a saved power-spectrum run: placed by the channels' standard names, no bad channels.
class SavedScalpTopography {
public:
    // Builds once per analysis; returns whether it built.
    bool update(const PowerSpectrumAnalysis& analysis, bool relative, bool sharedScale);
    const std::optional<PowerSpectrumTopography>& topography() const { return topography_; }
    // Shows the heads only with at least three placed channels; otherwise nothing at all.
    bool showsHeads() const { return topography_ && topography_->placed.size() >= 3; }
    static std::string identifier() { return "SavedScalpTopography"; }

private:
    std::optional<Uuid> analysis_;
    std::optional<PowerSpectrumTopography> topography_;
};

// The export figure: title, subtitle, the heads and the caption on a white page 900 points wide,
// in the light colours whatever the appearance.
struct PowerSpectrumTopographyExportFigure {
    PowerSpectrumTopography topography;
    std::string title;
    std::string subtitle;

    static constexpr double width = 900;
    static constexpr double padding = 20;
    static constexpr double spacing = 10;
    static constexpr double pngScale = 3;

    double height(figures::Surface& surface) const;
    void draw(figures::Surface& surface) const;
    // The page as a PNG at three pixels per point, or as one PDF page; absent when it cannot be
    // rendered.
    std::optional<std::string> png() const;
    std::optional<std::string> pdf() const;
    // Renders and replaces the file atomically (errors as figures::writeFigureFile gives them).
    void write(const std::filesystem::path& target, figures::FigureFormat format) const;
};

}  // namespace nevo
