#pragma once

// The interactive state of the power spectrum plot without Qt: the zoomed frequency window, the
// interaction mode, the tapped frequency, the selected band and the bases of the gestures in
// progress, with what a tap, an inspect drag, a pinch (or a wheel notch standing for one), a pan
// and the reset button do to them. Nothing of it is saved with the analysis; changing it never
// recomputes. The figure it draws is built by figure().

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/PowerSpectrumPlot.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo::analysispages {

enum class PsdInteractionMode { inspect, zoom };
std::string_view psdInteractionModeTitle(PsdInteractionMode mode);  // "Inspect", "Zoom / Pan"

// The hints, in the pointer wording of a desktop.
struct PsdPlotHints {
    static constexpr std::string_view inspect =
        "Click the curve to read a value; drag to select a frequency band.";
    static constexpr std::string_view zoom = "Pinch to zoom the frequency axis; drag to pan.";
};

// A press that moves more than this far sideways selects a band instead of reading a value.
inline constexpr double kPsdDragSelectsPast = 8;
// In Zoom / Pan mode a wheel notch stands for a pinch of this scale.
inline constexpr double kPsdWheelNotchScale = 1.25;

struct PsdPlotState {
    std::optional<figures::FrequencyRange> visibleRange;
    PsdInteractionMode mode = PsdInteractionMode::inspect;
    std::optional<double> readoutFrequency;
    std::optional<figures::FrequencyRange> selection;
    std::optional<double> dragStartFrequency;
    std::optional<figures::FrequencyRange> gestureBaseRange;
    std::optional<figures::FrequencyRange> panBaseRange;

    bool operator==(const PsdPlotState&) const = default;

    bool canReset() const { return visibleRange || selection || readoutFrequency; }
    // Zoom, selection and readout go; the mode stays.
    void reset();

    // The canvas as the gestures read it.
    struct Canvas {
        double width = 0;
        double height = figures::PowerSpectrumPlotFigure::kPlotHeight;
        bool usesWorkspacePanels = true;
    };

    // ---- Inspect: one drag from a press (a tap is a drag that never moved past 8 points) ----
    void inspectChanged(const std::vector<PowerSpectrumChannelResult>& results, const Canvas& canvas,
                        double startX, double currentX);
    void inspectEnded(const std::vector<PowerSpectrumChannelResult>& results, const Canvas& canvas,
                      double startX, double endX);

    // ---- Zoom / Pan ----
    void pinchChanged(const std::vector<PowerSpectrumChannelResult>& results, double scale);
    void pinchEnded() { gestureBaseRange.reset(); }
    // A wheel turn of `notches` (positive zooms in): one pinch of 1.25 per notch.
    void wheel(const std::vector<PowerSpectrumChannelResult>& results, double notches);
    // Dragging right moves the window to lower frequencies.
    void panChanged(const std::vector<PowerSpectrumChannelResult>& results, const Canvas& canvas,
                    double translationX);
    void panEnded() { panBaseRange.reset(); }

    // The effective window for these results.
    figures::FrequencyRange effectiveRange(const std::vector<PowerSpectrumChannelResult>& results) const;
    // The canvas figure of these results in this state.
    using Curves = std::shared_ptr<const std::vector<PowerSpectrumChannelResult>>;
    figures::PowerSpectrumPlotFigure figure(const Curves& results, bool usesWorkspacePanels) const;
    // The readout header and lines under the canvas: the selection's when there is one, else the
    // tap's; none without either.
    struct Readout {
        bool isSelection = false;
        std::string header;
        std::vector<figures::PowerSpectrumReadoutRow> rows;
        std::vector<std::string> lines;
    };
    std::optional<Readout> readout(const std::vector<PowerSpectrumChannelResult>& results) const;
    std::string_view hint() const {
        return mode == PsdInteractionMode::zoom ? PsdPlotHints::zoom : PsdPlotHints::inspect;
    }
};

}  // namespace nevo::analysispages
