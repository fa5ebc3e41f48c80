/*
 * Holds the viewer screen's logic apart from drawing: stored display settings, the visible time
 * window, filters, scroll and scrub input, and the geometry and texts of overlays. A screen starts
 * from `fromSettings`, may then take over a saved session, and hands its state back through
 * `storeToSession`. Changes of the window go through `setWindowStart`, which keeps it within the
 * viewable time. The navigator, scrub and slider types thin out fast input and remember their last
 * accepted time between calls; the overlay functions only compute from their arguments.
 */
#include "viewer/ViewerScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Numbers.h"
#include "base/Settings.h"
#include "model/common/ModelTexts.h"

namespace nevo {

// ---- stored display settings ----------------------------------------------------------------

ViewerDisplaySettings ViewerDisplaySettings::load(const Settings& settings) {
    namespace keys = viewerSettingsKeys;
    // Each key is read on its own, so a missing one keeps the member's default. The scale and
    // polarity stay raw text here and are interpreted when asked for.
    ViewerDisplaySettings s;
    if (auto v = settings.stringValue(keys::amplitudeScale)) s.amplitudeScaleRawValue = *v;
    if (auto v = settings.boolValue(keys::amplitudeAutoFit)) s.amplitudeAutoFit = *v;
    if (auto v = settings.stringValue(keys::polarity)) s.polarityRawValue = *v;
    if (auto v = settings.boolValue(keys::drawWithFinger)) s.drawWithFinger = *v;
    if (auto v = settings.boolValue(keys::showsDrawings)) s.showsDrawings = *v;
    // Accepted values run from -1 to 100000; anything else becomes 0. The test comes before the
    // narrowing cast, which could otherwise change a large number into a plausible one.
    if (auto v = settings.integerValue(keys::rowsPerScreen)) {
        // An integer outside int's range is not a rows-per-screen choice: automatic.
        s.rowsPerScreenDefault = *v >= -1 && *v <= 100000 ? static_cast<int>(*v) : 0;
    }
    if (auto v = settings.boolValue(keys::inspectorWide)) s.inspectorWide = *v;
    if (auto v = settings.doubleValue(keys::autoPageSeconds)) s.autoPageSeconds = *v;
    return s;
}

void ViewerDisplaySettings::save(Settings& settings) const {
    namespace keys = viewerSettingsKeys;
    settings.setValue(keys::amplitudeScale, amplitudeScaleRawValue);
    settings.setValue(keys::amplitudeAutoFit, amplitudeAutoFit);
    settings.setValue(keys::polarity, polarityRawValue);
    settings.setValue(keys::drawWithFinger, drawWithFinger);
    settings.setValue(keys::showsDrawings, showsDrawings);
    settings.setValue(keys::rowsPerScreen, static_cast<long long>(rowsPerScreenDefault));
    settings.setValue(keys::inspectorWide, inspectorWide);
    settings.setValue(keys::autoPageSeconds, autoPageSeconds);
}

// Writes only what differs from `before`, so a setting that someone else stored in the meantime is
// not overwritten by this copy's old value. `save` writes all of them regardless.
void ViewerDisplaySettings::saveChanges(Settings& settings, const ViewerDisplaySettings& before) const {
    namespace keys = viewerSettingsKeys;
    if (amplitudeScaleRawValue != before.amplitudeScaleRawValue)
        settings.setValue(keys::amplitudeScale, amplitudeScaleRawValue);
    if (amplitudeAutoFit != before.amplitudeAutoFit)
        settings.setValue(keys::amplitudeAutoFit, amplitudeAutoFit);
    if (polarityRawValue != before.polarityRawValue) settings.setValue(keys::polarity, polarityRawValue);
    if (drawWithFinger != before.drawWithFinger) settings.setValue(keys::drawWithFinger, drawWithFinger);
    if (showsDrawings != before.showsDrawings) settings.setValue(keys::showsDrawings, showsDrawings);
    if (rowsPerScreenDefault != before.rowsPerScreenDefault)
        settings.setValue(keys::rowsPerScreen, static_cast<long long>(rowsPerScreenDefault));
    if (inspectorWide != before.inspectorWide) settings.setValue(keys::inspectorWide, inspectorWide);
    if (autoPageSeconds != before.autoPageSeconds) settings.setValue(keys::autoPageSeconds, autoPageSeconds);
}

WaveformAmplitudeScale ViewerDisplaySettings::amplitudeScale() const {
    // An unknown raw text reads as 100 microvolts, but the raw text itself is not changed, so
    // saving writes it back as it was.
    return enums::parse<WaveformAmplitudeScale>(amplitudeScaleRawValue)
        .value_or(WaveformAmplitudeScale::microvolts100);
}

WaveformPolarity ViewerDisplaySettings::polarity() const {
    // Any text other than "positiveUp", including an empty or unknown one, means negative up.
    return polarityRawValue == "positiveUp" ? WaveformPolarity::positiveUp : WaveformPolarity::negativeUp;
}

// ---- per-screen state -----------------------------------------------------------------------

ViewerScreenState ViewerScreenState::fromSettings(const Settings& settings) {
    ViewerScreenState state;
    state.display = ViewerDisplaySettings::load(settings);
    state.rowsPerScreen = state.display.rowsPerScreenDefault;
    state.referenceRuler = WaveformReferenceRulerState::load(true, settings);
    state.caliper = WaveformCaliperState::load(settings);
    return state;
}

void ViewerScreenState::setWindowStart(double requested, double viewableEnd) {
    // The latest start leaves a full window before the end: with 100 s viewable and a 10 s window,
    // a request for 95 gives 90. A recording shorter than the window pins the start to 0, as does
    // a request that is negative or not finite.
    double latest = viewableEnd - windowDuration;
    if (!(latest > 0)) latest = 0;  // NaN too
    double x = std::isfinite(requested) && requested > 0 ? requested : 0;
    currentTime = x < latest ? x : latest;
}

bool ViewerScreenState::setWindowLength(double length, double viewableEnd) {
    // False means nothing changed, including when the length equals the current one.
    if (!std::isfinite(length) || !(length > 0) || length == windowDuration) return false;
    // The new length must be set before the start is clamped, since `setWindowStart` reads it.
    // Growing the window from 10 to 30 s at 85 of 100 s moves the start back to 70.
    windowDuration = length;
    setWindowStart(currentTime, viewableEnd);
    return true;
}

void ViewerScreenState::restoreFromSession(const ViewerSession* session, double viewableEnd) {
    // A session without a stored time counts as never filled, so the whole restore is skipped and
    // the state from the settings stands.
    if (!session || !session->currentTime) return;
    // A length that is missing, not finite or not positive keeps the current one, so
    // `windowDuration` stays usable as a window length.
    if (session->windowDuration && std::isfinite(*session->windowDuration) && *session->windowDuration > 0)
        windowDuration = *session->windowDuration;
    if (session->gain) gain = *session->gain;
    if (session->filterSettings) filterSettings = *session->filterSettings;
    showsOriginal = session->showsOriginal;
    didApplyOpeningFilter = session->didApplyOpeningFilter;
    selectedTraceIDs = session->selectedTraceIDs;
    visibleAnnotationIDs = session->visibleAnnotationIDs;
    focusedChannel = session->focusedChannel;
    showElectrodeMap = session->showElectrodeMap;
    controlsVisible = session->controlsVisible;
    if (session->rowsPerScreen) rowsPerScreen = *session->rowsPerScreen;
    zoomHistory = session->zoomHistory;
    // Comes last because the clamp depends on the restored window length; the recording may also
    // allow less time than when the session was stored.
    setWindowStart(*session->currentTime, viewableEnd);
}

// The electrode map's visibility is taken from the argument, not from this state's own
// `showElectrodeMap`. Setting `currentTime` is what makes a later restore accept the session.
void ViewerScreenState::storeToSession(ViewerSession& session, bool electrodeMapVisible) const {
    session.currentTime = currentTime;
    session.windowDuration = windowDuration;
    session.gain = gain;
    session.filterSettings = filterSettings;
    session.didApplyOpeningFilter = didApplyOpeningFilter;
    session.selectedTraceIDs = selectedTraceIDs;
    session.visibleAnnotationIDs = visibleAnnotationIDs;
    session.focusedChannel = focusedChannel;
    session.showElectrodeMap = electrodeMapVisible;
    session.controlsVisible = controlsVisible;
    session.rowsPerScreen = rowsPerScreen;
    session.zoomHistory = zoomHistory;
}

bool ViewerScreenState::applyOpeningFilter(const Recording& recording) {
    if (didApplyOpeningFilter) return false;
    // The flag is set before the checks, so the opening filter gets one chance: a recording
    // without a high-pass value, or a filter already in effect, uses that chance up too. True is
    // returned only when the filter was replaced.
    didApplyOpeningFilter = true;
    if (!recording.viewerHighPassHz || !filterSettings.isPassthrough()) return false;
    filterSettings = FilterSettings::opening(recording.viewerHighPassHz);
    return true;
}

bool ViewerScreenState::applyStoredFilter(const Recording& recording) {
    if (!recording.viewerFilter) return false;
    // Marks the opening filter as done even when the stored filter equals the current one, so a
    // later `applyOpeningFilter` cannot replace the stored choice.
    didApplyOpeningFilter = true;
    if (filterSettings == *recording.viewerFilter) return false;
    filterSettings = *recording.viewerFilter;
    return true;
}

// The channels to read can exceed the selected ones, as a montage needs its reference or both ends
// of each pair. Selected 3 and 1 with the bipolar pair 1 and 5 give 1, 3, 5.
std::vector<std::int64_t> montageReadChannelIndexes(const std::vector<std::int64_t>& selected,
                                                    const std::optional<MontagePreset>& montage) {
    std::vector<std::int64_t> indexes = selected;
    if (montage) {
        if (montage->mode == MontageMode::referential && montage->referenceChannelIndex)
            indexes.push_back(*montage->referenceChannelIndex);
        if (montage->mode == MontageMode::bipolar)
            for (const BipolarPair& pair : montage->bipolarPairs) {
                indexes.push_back(pair.firstChannelIndex);
                indexes.push_back(pair.secondChannelIndex);
            }
    }
    // `unique` removes only neighbouring duplicates, so the sort must come first; the result is in
    // ascending order, not in that of the selection.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

std::vector<std::size_t> displayedTraceIndexes(const std::vector<SignalTrace>& traces,
                                               const std::vector<std::int64_t>& selectedChannelIndexes,
                                               bool hasCleanedRun,
                                               const std::optional<ViewerRowFilter>& rowFilter) {
    const std::set<std::int64_t> selected(selectedChannelIndexes.begin(), selectedChannelIndexes.end());
    std::vector<std::size_t> shown;
    // With a cleaned run every trace counts as shown, whatever the channel selection; without one,
    // an empty selection shows nothing.
    if (selected.empty() && !hasCleanedRun) return shown;
    for (std::size_t i = 0; i < traces.size(); ++i)
        if (hasCleanedRun || selected.count(traces[i].channelIndex)) shown.push_back(i);
    if (!rowFilter) return shown;
    std::vector<ViewerRowFilter::Row> rows;
    rows.reserve(shown.size());
    for (std::size_t i : shown) rows.push_back({traces[i].id(), traces[i].channelIndex});
    std::vector<std::size_t> kept;
    // The filter answers with positions in `rows`, which parallels `shown`, so they are mapped
    // back to indexes into `traces`: with 2, 5, 7 shown, position 1 becomes 5.
    for (std::size_t position : rowFilter->apply(rows)) kept.push_back(shown[position]);
    return kept;
}

ViewerReloadKey ViewerReloadKey::of(const Recording& recording) {
    return {recording.channels, recording.selectedChannelIndexes, recording.montagePreset,
            recording.sandboxRelativePath, recording.recordedSegments};
}

std::vector<RecordedSegment> viewerSegments(const Recording& recording) {
    // A missing and an empty segment list both mean one uninterrupted segment from 0 over the full
    // duration, so the gap and junction functions below need no special case.
    if (recording.recordedSegments && !recording.recordedSegments->empty())
        return *recording.recordedSegments;
    RecordedSegment whole;
    whole.startSeconds = 0;
    whole.durationSeconds = recording.durationSeconds;
    return {whole};
}

std::vector<RecordingGap> windowGaps(const Recording& recording, double start, double duration) {
    return gaps(recordingGaps(viewerSegments(recording)), start, start + duration);
}

std::vector<RecordingJunction> windowJunctions(const Recording& recording, double start, double duration) {
    std::vector<RecordingJunction> inside;
    // Both ends are inclusive, so a junction exactly on the border of two adjacent windows belongs
    // to both.
    for (const RecordingJunction& j : recordingJunctions(viewerSegments(recording)))
        if (j.timeSeconds >= start && j.timeSeconds <= start + duration) inside.push_back(j);
    return inside;
}

// ---- scroll navigation ----------------------------------------------------------------------

std::optional<double> ViewerScrollNavigator::consume(double dx, double dy, double now) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    // Once a gesture is judged vertical it is ignored until `finish` resets the axis, even if it
    // later turns sideways.
    if (axis_ == Axis::vertical) return std::nullopt;
    if (axis_ == Axis::horizontal) {
        pending_ += dx;
    } else {
        travelledX_ += dx;
        travelledY_ += dy;
        // The axis is decided after 6 points of net travel in either direction, and a tie counts
        // as vertical. Steps of (4, 1) and (4, 1) add up to (8, 2), which is horizontal.
        if (std::max(std::abs(travelledX_), std::abs(travelledY_)) < 6) return std::nullopt;
        axis_ = std::abs(travelledY_) >= std::abs(travelledX_) ? Axis::vertical : Axis::horizontal;
        if (axis_ == Axis::vertical) return std::nullopt;
        // Hands over the travel gathered while undecided, so the first points of a horizontal
        // scroll are not lost.
        pending_ = travelledX_;
    }
    if (std::abs(pending_) < 1) return std::nullopt;
    // Amounts under 1 point, or arriving within 0.06 of the last applied one, stay in `pending_`
    // and are added to the next result instead of being dropped.
    if (lastApplied_ && now - *lastApplied_ < 0.06) return std::nullopt;
    const double amount = pending_;
    pending_ = 0;
    lastApplied_ = now;
    return amount;
}

std::optional<double> ViewerScrollNavigator::finish() {
    std::optional<double> rest;
    // The rest is returned without the time limit, because no later call would deliver it; less
    // than 1 point is discarded. `lastApplied_` survives, so the limit still spans two quick
    // gestures.
    if (axis_ == Axis::horizontal && std::abs(pending_) >= 1) rest = pending_;
    axis_ = Axis::undecided;
    travelledX_ = travelledY_ = 0;
    pending_ = 0;
    return rest;
}

// ---- recording timeline ---------------------------------------------------------------------

ViewerTimelineThumb viewerTimelineThumb(double barWidth, double duration, double windowStart,
                                        double windowDuration) {
    const double w = std::max(std::isfinite(barWidth) ? barWidth : 1.0, 1.0);
    // Without usable times the thumb fills the bar and its span is 0, which makes
    // `ViewerTimelineScrub::start` answer 0.
    if (!(duration > 0) || !std::isfinite(duration) || !std::isfinite(windowDuration) ||
        !std::isfinite(windowStart))
        return {0, w, 0};
    const double raw = w * std::clamp(windowDuration / duration, 0.0, 1.0);
    // The thumb is at least 14 points wide but never wider than the bar. A 10 s window of 600 s on
    // 400 points would be 6.7 points wide and becomes 14.
    const double width = std::min(std::max(raw, 14.0), w);
    // `span` is the range of possible window starts, not the duration, so the thumb touches the
    // right edge at the latest start. In the same example the span is 590 s, and a start of 295 s
    // puts the thumb at (400 - 14) * 0.5 = 193.
    const double span = duration - std::min(duration, windowDuration);
    const double ratio = span > 0 ? windowStart / span : 0;
    const double f = span > 0 && ratio > 0 ? std::min(ratio, 1.0) : 0;
    return {(w - width) * f, width, span};
}

double viewerTimelineX(double time, double duration, double barWidth, bool clamped) {
    const double d = duration > 1 ? duration : 1;  // NaN: a 1-second scale
    double f = std::isfinite(time) ? time / d : 0;
    // Unclamped, a time outside the recording gives a position outside the bar, which the caller
    // must expect.
    if (clamped) f = std::clamp(f, 0.0, 1.0);
    return f * std::max(barWidth, 1.0);
}

double viewerTimelineTickX(double onset, double duration, double barWidth) {
    const double w = std::max(barWidth, 1.0);
    // Stops 2 points before the right edge: on 400 points a tick at the very end lands at 398.
    return std::min(viewerTimelineX(onset, duration, barWidth, true), std::max(w - 2, 0.0));
}

std::string viewerTimelineTickLabel(double duration, int index) {
    // `index` counts quarters of the recording: index 2 of 600 s gives the text for 300 s.
    return clockText(duration * index * 0.25);
}

std::string viewerTimelineAccessibilityValue(double windowStart, double duration) {
    return "Window starts at " + clockText(windowStart) + " of " + clockText(duration);
}

// Inverts the thumb placement: `x - grab` is the thumb's left edge, and its share of the free
// travel is the share of `span`. With a 400-point bar, a thumb of 100, x 250 and grab 50, it is
// 200 / 300 of the span. A thumb that fills the bar has no travel, so the answer is 0.
double ViewerTimelineScrub::start(double x, double grab, const ViewerTimelineThumb& thumb, double barWidth) {
    const double w = std::max(barWidth, 1.0);
    if (thumb.span <= 0 || w - thumb.width <= 0) return 0;
    const double f = (x - grab) / (w - thumb.width);
    return std::clamp(std::isfinite(f) ? f : 0.0, 0.0, 1.0) * thumb.span;
}

std::optional<double> ViewerTimelineScrub::changed(double pressX, double x, const ViewerTimelineThumb& thumb,
                                                   double barWidth, double now) {
    // The grip is fixed once per drag, before the time limit can return. A press on the thumb
    // keeps the pointer at the same spot of it; a press beside it centres the thumb under the
    // pointer.
    if (!grab_) {
        const bool onThumb = pressX >= thumb.x && pressX <= thumb.x + thumb.width;
        grab_ = onThumb ? pressX - thumb.x : thumb.width * 0.5;
    }
    if (lastScrub_ && now - *lastScrub_ < throttleSeconds) return std::nullopt;
    lastScrub_ = now;
    return start(x, *grab_, thumb, barWidth);
}

// Answers regardless of the time limit, so the final position is not lost, and clears the grip for
// the next drag. A release without a preceding `changed` uses the thumb's centre.
double ViewerTimelineScrub::ended(double x, const ViewerTimelineThumb& thumb, double barWidth, double now) {
    const double grab = grab_.value_or(thumb.width * 0.5);
    grab_.reset();
    lastScrub_ = now;
    return start(x, grab, thumb, barWidth);
}

std::optional<double> ViewerSliderThrottle::moved(double value, double now) {
    // Values inside the interval are dropped, not kept, so the caller must end with `released` to
    // get the final one.
    if (last_ && now - *last_ < throttleSeconds) return std::nullopt;
    last_ = now;
    return value;
}

double ViewerSliderThrottle::released(double value, double now) {
    last_ = now;
    return value;
}

// ---- overlays -------------------------------------------------------------------------------

namespace {

std::string wholeSecondsText(double seconds) {
    const double rounded = std::round(seconds);
    // Checked before the cast, which is undefined for values outside the integer's range.
    if (!std::isfinite(rounded) || std::abs(rounded) > 9e15) return "0";
    return numbers::integer(static_cast<std::int64_t>(rounded));
}

double fraction(double t, double start, double duration) {
    return (t - start) / duration;
}

// The first `count` code points of a UTF-8 text.
std::string prefixCodePoints(const std::string& text, std::size_t count, bool& truncated) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
        // falls on the start of a character and never inside one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == count) {
            truncated = true;
            return text.substr(0, i);
        }
        ++seen;
    }
    truncated = false;
    return text;
}

std::size_t codePointCount(const std::string& text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::vector<ViewerGapBand> viewerGapBands(const std::vector<RecordingGap>& gaps, double start,
                                          double duration, double width) {
    std::vector<ViewerGapBand> bands;
    for (const RecordingGap& gap : gaps) {
        ViewerGapBand band;
        if (duration > 0) {
            // Cuts the gap to the window: a gap from 5 to 15 s in a window of 10 s from 10 s on,
            // 500 points wide, runs from fraction 0 to 0.5 and is 250 points wide. A gap wholly
            // outside would get width 0. Tag and identifier still use the uncut gap.
            const double f0 = std::max(fraction(gap.startSeconds, start, duration), 0.0);
            const double f1 =
                std::min(fraction(gap.startSeconds + gap.durationSeconds, start, duration), 1.0);
            band.x = f0 * width;
            band.width = std::max((f1 - f0) * width, 0.0);
        }
        band.showsTag = band.width >= 44;
        band.tag = "No data, " + formatGapDuration(gap.durationSeconds);
        band.identifier = "RecordingGap-" + wholeSecondsText(gap.startSeconds);
        bands.push_back(std::move(band));
    }
    return bands;
}

std::vector<ViewerJunctionMark> viewerJunctionMarks(const std::vector<RecordingJunction>& junctions,
                                                    double start, double duration, double width) {
    std::vector<ViewerJunctionMark> marks;
    for (const RecordingJunction& j : junctions) {
        ViewerJunctionMark mark;
        mark.x = duration > 0 ? fraction(j.timeSeconds, start, duration) * width : 0;
        // Leaves 200 points for the tag before the right edge. The lower bound of 4 matters on
        // narrow plots, since `clamp` needs its upper limit not to be below its lower one.
        const double upper = width - 200 < 4 ? 4 : width - 200;
        mark.tagX = std::clamp(mark.x + 4, 4.0, upper);
        mark.tag = j.skippedRecords == 1
                       ? std::string("1 overlapping record not shown")
                       : numbers::integer(j.skippedRecords) + " overlapping records not shown";
        mark.identifier = "RecordingJunction-" + wholeSecondsText(j.timeSeconds);
        marks.push_back(std::move(mark));
    }
    return marks;
}

std::vector<ViewerAnnotationMark> viewerAnnotationMarks(
    const std::vector<WaveformAnnotationOverlay>& overlays, double start, double duration, double width) {
    std::vector<ViewerAnnotationMark> marks;
    if (!(duration > 0)) return marks;
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        const WaveformAnnotationOverlay& o = overlays[i];
        ViewerAnnotationMark mark;
        // Onset and end are clamped separately, so an annotation that began before the window has
        // its line at the left edge and its band covers just the visible part.
        const double onset = std::clamp(fraction(o.onsetSeconds, start, duration), 0.0, 1.0);
        mark.lineX = onset * width;
        if (o.durationSeconds && *o.durationSeconds > 0) {
            const double end =
                std::clamp(fraction(o.onsetSeconds + *o.durationSeconds, start, duration), 0.0, 1.0);
            mark.bandX = mark.lineX;
            // At least 2 points, so a very short annotation still shows as a band.
            mark.bandWidth = std::max((end - onset) * width, 2.0);
        }
        mark.kind = o.kind;
        mark.identifier = "AnnotationOverlay-" + o.id.text();
        // The lane follows the position in `overlays`, so the order of that list decides which
        // marks are labelled; later ones keep their line and band without a text.
        if (const auto lane = annotationLabelLane(i)) {
            mark.hasLabel = true;
            const double upper = width - 180 < 4 ? 4 : width - 180;
            mark.labelX = std::clamp(onset * width + 4, 4.0, upper);
            mark.labelY = annotationLabelTop(*lane);
            bool truncated = false;
            // Longer texts keep 45 code points plus "...", so a label has at most 48.
            if (codePointCount(o.text) > 48) {
                mark.label = prefixCodePoints(o.text, 45, truncated) + "...";
            } else {
                mark.label = o.text;
            }
        }
        marks.push_back(std::move(mark));
    }
    return marks;
}

// ---- layout and texts -----------------------------------------------------------------------

bool viewerInspectorShown(bool inspectorVisible, double tabWidth) {
    // A width of 0 does not hide the inspector; otherwise the tab must be at least 940 wide.
    return inspectorVisible && (tabWidth == 0 || tabWidth >= 940);
}

double viewerInspectorWidth(double tabWidth, bool inspectorWide) {
    const double t = tabWidth < 1040 ? 320 : 340;
    if (inspectorWide) {
        // The wide form takes half the tab but leaves at least 420 beside it, and applies only if
        // it is no narrower than the normal width. A tab of 1200 gives 600; one of 700 gives 280,
        // so the normal 320 is used.
        const double wide = std::min(tabWidth - 420, tabWidth * 0.5);
        if (t <= wide) return wide;
    }
    return t;
}

std::string viewerTimeText(double seconds) {
    const double s = seconds > 0 ? seconds : 0;  // NaN too
    // Rounding to tenths before splitting lets the carry reach the minutes: 59.96 s becomes 600
    // tenths and reads "01:00.0". From an hour on the hours lead without padding, as in
    // "1:02:05.5" for 3725.46 s.
    const double scaled = std::round(s * 10);
    const std::int64_t tenths =
        scaled < 9.2e18 ? static_cast<std::int64_t>(scaled) : std::int64_t{9'200'000'000'000'000'000};
    const long long minutes = (tenths % 36000) / 600;
    const long long secs = (tenths % 600) / 10;
    const long long tenth = tenths % 10;
    char text[64];
    if (tenths < 36000)
        std::snprintf(text, sizeof text, "%02lld:%02lld.%lld", minutes, secs, tenth);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%lld", static_cast<long long>(tenths / 36000),
                      minutes, secs, tenth);
    return text;
}

std::optional<std::size_t> annotationLabelLane(std::size_t position) {
    if (position >= maxAnnotationLabels) return std::nullopt;
    // Successive labels go round the lanes, which keeps neighbouring annotations from writing on
    // the same height.
    return position % annotationLabelLaneCount;
}

double annotationLabelTop(std::size_t lane) {
    return 8 + 24 * static_cast<double>(lane);
}

}  // namespace nevo
