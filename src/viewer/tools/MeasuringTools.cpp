/*
 * Computes the numbers and texts behind two plot overlays, the reference ruler and the caliper,
 * and draws nothing itself. The ruler's position is stored as a fraction of the room left beside
 * its box: referenceRulerOffset turns it into plot coordinates, a drag moves those, and the drag's
 * end turns them back into a fraction. The caliper's cursors are fractions of the plot width, so
 * both overlays keep their relative place when the plot is resized. Apart from the drag object,
 * the code here holds no changing state.
 */
#include "viewer/tools/MeasuringTools.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

// ---- reference ruler ----------------------------------------------------------------------

ReferenceRulerGeometry referenceRulerGeometry(WaveformAmplitudeScale scale, double gain, double rowHeight,
                                              double amplitudeShare, double windowDuration,
                                              double plotWidth) {
    ReferenceRulerGeometry g;
    const double amplitude = std::fabs(gain * rowHeight * amplitudeShare);
    // A non-finite product becomes an arm of length 0, so the box height below stays finite.
    g.amplitudeLength = std::isfinite(amplitude) ? amplitude : 0;
    g.time = scaleBarLength(windowDuration, plotWidth, 0.2);
    g.boxWidth = g.time.length + 90;
    g.boxHeight = g.amplitudeLength + 42;
    g.amplitudeLabel = displayLabel(scale);
    g.halfTimeLabel = durationText(g.time.value / 2);
    g.timeLabel = durationText(g.time.value);
    g.accessibilityValue = "Amplitude " + g.amplitudeLabel + "; time " + g.timeLabel;
    return g;
}

RulerPoint referenceRulerOffset(const WaveformReferenceRulerPosition& position, double plotWidth,
                                double plotHeight, double boxWidth, double boxHeight) {
    // A box larger than the plot leaves no room and sits at 0 instead of taking a negative offset.
    // In a plot 600 wide, a box of 200 leaves 400, and a stored 0.25 gives x = 100.
    const double freeX = std::max(plotWidth - boxWidth, 0.0);
    const double freeY = std::max(plotHeight - boxHeight, 0.0);
    const auto part = [](double fraction, double free) {
        const double v = std::clamp(std::isfinite(fraction) ? fraction : 0.0, 0.0, 1.0) * free;
        // An infinite room times a zero fraction is not a number, so the product is checked as
        // well as the fraction.
        return std::isfinite(v) ? v : 0.0;
    };
    return {part(position.x, freeX), part(position.y, freeY)};
}

// A second call during a drag changes nothing and returns false. The origin is set here too, so a
// drag that ends without a move stores the place where it began.
bool ReferenceRulerDrag::begin(const RulerPoint& offset) {
    if (start_) return false;
    start_ = offset;
    origin_ = offset;
    return true;
}

void ReferenceRulerDrag::move(double dx, double dy, double freeX, double freeY) {
    if (!start_) return;
    const auto held = [](double v, double free) {
        if (!std::isfinite(v)) return 0.0;
        return std::clamp(v, 0.0, std::max(free, 0.0));
    };
    // dx and dy are added to the start, not to the last origin, so they must be the whole
    // translation since the drag began. From a start of 100, translations of 10 and then 25 give
    // 110 and then 125.
    origin_ = RulerPoint{held(start_->x + dx, freeX), held(start_->y + dy, freeY)};
}

// The inverse of referenceRulerOffset for the same free room: 100 of 400 gives 0.25. currentOffset
// counts only when no drag has begun. Both fields are cleared so that begin can start the next
// drag.
WaveformReferenceRulerPosition ReferenceRulerDrag::end(const RulerPoint& currentOffset, double freeX,
                                                       double freeY) {
    const RulerPoint p = origin_.value_or(currentOffset);
    start_.reset();
    origin_.reset();
    const auto fraction = [](double v, double free) {
        // Without free room there is nothing to divide by; the negated test also catches a room
        // that is not a number.
        if (!(free > 0)) return 0.0;
        const double f = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, free) / free;
        return std::clamp(std::isfinite(f) ? f : 0.0, 0.0, 1.0);
    };
    return {fraction(p.x, freeX), fraction(p.y, freeY)};
}

bool referenceRulerShown(bool isVisible, bool amplitudeAutoFit,
                         const std::vector<std::string>& displayedUnits) {
    // all_of is true for an empty list, so that case needs its own test. One unit without a
    // microvolt scale is enough to hide the ruler.
    if (!isVisible || amplitudeAutoFit || displayedUnits.empty()) return false;
    return std::all_of(displayedUnits.begin(), displayedUnits.end(),
                       [](const std::string& unit) { return microvoltScale(unit).has_value(); });
}

// ---- caliper ------------------------------------------------------------------------------

std::optional<std::string> caliperMeasuredTraceID(const std::optional<std::string>& chosen,
                                                  const std::vector<SignalTrace>& traces,
                                                  const std::optional<std::int64_t>& focusedChannel) {
    if (traces.empty()) return std::nullopt;
    // A chosen ID that matches no trace in the list is not an error: the search goes on to the
    // focused channel and then to the first trace.
    if (chosen)
        for (const SignalTrace& t : traces)
            if (t.id() == *chosen) return *chosen;
    if (focusedChannel)
        for (const SignalTrace& t : traces)
            if (t.channelIndex == *focusedChannel) return t.id();
    return traces.front().id();
}

std::optional<std::size_t> caliperMeasuredTrace(const std::optional<std::string>& measuredTraceID,
                                                const std::vector<SignalTrace>& traces) {
    if (traces.empty()) return std::nullopt;
    if (measuredTraceID)
        for (std::size_t i = 0; i < traces.size(); ++i)
            if (traces[i].id() == *measuredTraceID) return i;
    // Index 0 exists because the empty list has already returned above.
    return 0;
}

double caliperCursorX(double normalized, double plotWidth) {
    // The position is not clamped here, so a value outside 0 to 1 gives an x outside the plot.
    return std::max(plotWidth, 1.0) * normalized;
}

double caliperDragPosition(double x, double plotWidth) {
    // The same minimum width as in caliperCursorX keeps the two functions inverse and avoids a
    // division by zero: x = 150 in a width of 600 gives 0.25.
    const double v = x / std::max(plotWidth, 1.0);
    if (!std::isfinite(v)) return 0.5;
    return std::clamp(v, 0.0, 1.0);
}

double caliperAdjusted(double normalized, int direction) {
    // Only the sign of direction counts, and 0 steps down. A step up from 0.995 reaches 1.005,
    // which is clamped to 1.
    const double v = normalized + (direction > 0 ? caliperAdjustStep : -caliperAdjustStep);
    if (!std::isfinite(v)) return 0.5;
    return std::clamp(v, 0.0, 1.0);
}

std::string caliperHandleValue(const std::optional<WaveformCaliperMeasurement>& measurement, bool isA) {
    if (!measurement) return {};
    return numbers::fixed(isA ? measurement->startSampleTime : measurement->endSampleTime, 3) + " seconds";
}

CaliperReadoutTexts caliperReadoutTexts(const std::optional<WaveformCaliperMeasurement>& measurement,
                                        bool hasRangeAction) {
    CaliperReadoutTexts texts;
    if (!measurement) {
        texts.placeholder = "Move the cursors over the signal.";
        return texts;
    }
    const WaveformCaliperMeasurement& m = *measurement;
    // The escapes are the UTF-8 bytes of the Greek capital delta. A hex escape swallows the hex
    // digits that follow it, so a label going on with a letter from a to f would need a split
    // literal.
    texts.cells = {{"\xCE\x94t", m.intervalLabel()},
                   {"1/\xCE\x94t", m.frequencyLabel()},
                   {"\xCE\x94V", m.valueLabel(m.difference)},
                   {"p-p", m.valueLabel(m.peakToPeak)}};
    texts.samples = {"A " + m.valueLabel(m.startValue), "B " + m.valueLabel(m.endValue), "Displayed samples"};
    texts.showsRangeMenu = hasRangeAction && m.intervalSeconds > 0;
    return texts;
}

namespace {

// Items that are not analyses name no module and carry the default, power spectrum.
CaliperRangeAction action(CaliperRangeAction::Case kind,
                          ResearchAnalysisKind module = ResearchAnalysisKind::powerSpectrum) {
    CaliperRangeAction a;
    a.kind = kind;
    a.module = module;
    return a;
}

}  // namespace

const std::vector<CaliperRangeMenuItem>& caliperRangeMenu() {
    using C = CaliperRangeAction::Case;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A change to the actions or their order has to be made in caliperCompactRangeMenu as
    // well.
    static const std::vector<CaliperRangeMenuItem> items = {
        {"Annotate A to B\xE2\x80\xA6", "tag", "", action(C::annotate)},
        {"Power Spectrum", "", "Analyse A to B", action(C::analyse, ResearchAnalysisKind::powerSpectrum)},
        {"Time-Domain Metrics", "", "Analyse A to B", action(C::analyse, ResearchAnalysisKind::timeDomain)},
        {"Spectrogram", "", "Analyse A to B", action(C::analyse, ResearchAnalysisKind::spectrogram)},
        {"Export A to B as a Segment\xE2\x80\xA6", "scissors", "", action(C::exportSegment)},
        {"Save A to B as a Window\xE2\x80\xA6", "selection.pin.in.out", "", action(C::saveWindow)},
        {"Exclude A to B\xE2\x80\xA6", "nosign", "", action(C::exclude)},
    };
    return items;
}

const std::vector<CaliperRangeMenuItem>& caliperCompactRangeMenu() {
    using C = CaliperRangeAction::Case;
    static const std::vector<CaliperRangeMenuItem> items = {
        {"Annotate\xE2\x80\xA6", "", "", action(C::annotate)},
        {"Analyze Spectrum", "", "", action(C::analyse, ResearchAnalysisKind::powerSpectrum)},
        {"Time-Domain Metrics", "", "", action(C::analyse, ResearchAnalysisKind::timeDomain)},
        {"Spectrogram", "", "", action(C::analyse, ResearchAnalysisKind::spectrogram)},
        {"Export Segment\xE2\x80\xA6", "", "", action(C::exportSegment)},
        {"Save Window\xE2\x80\xA6", "", "", action(C::saveWindow)},
        {"Exclude\xE2\x80\xA6", "", "", action(C::exclude)},
    };
    return items;
}

// The start sample can be the later one when cursor A stands to the right of B: A at 4.2 and B at
// 1.5 give 1.5 to 4.2.
CaliperRange caliperRange(const WaveformCaliperMeasurement& measurement) {
    return {std::min(measurement.startSampleTime, measurement.endSampleTime),
            std::max(measurement.startSampleTime, measurement.endSampleTime)};
}

}  // namespace nevo
