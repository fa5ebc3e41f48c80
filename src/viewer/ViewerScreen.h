#pragma once

// The viewer screen's state and rules without Qt: the stored display settings, the per-screen
// window and display state with its hand-over to and from the tab's ViewerSession, the one-time
// opening filter, the rows a screen displays, what makes a recording edit worth a reload, the
// scroll navigator that tells horizontal from vertical scrolling, the recording timeline's
// geometry and scrub, the overlays' geometry, the inspector's width and the viewer's texts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "model/edf/EDFHeader.h"
#include "model/edf/RecordingTimeline.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"
#include "model/viewer/ViewerRecords.h"
#include "workspace/ViewerSession.h"

namespace nevo {

class Settings;

// ---- stored display settings ----------------------------------------------------------------

namespace viewerSettingsKeys {
inline constexpr const char* amplitudeScale = "viewerAmplitudeScale";
inline constexpr const char* amplitudeAutoFit = "viewerAmplitudeAutoFit";
inline constexpr const char* polarity = "viewerPolarity";
inline constexpr const char* drawWithFinger = "viewerDrawWithFinger";
inline constexpr const char* showsDrawings = "viewerShowsDrawings";
inline constexpr const char* rowsPerScreen = "viewerRowsPerScreen";
inline constexpr const char* inspectorWide = "viewerInspectorWide";
inline constexpr const char* autoPageSeconds = "viewerAutoPageSeconds";
}  // namespace viewerSettingsKeys

// The display settings every viewer of the application shares.
struct ViewerDisplaySettings {
    std::string amplitudeScaleRawValue = "100uV";
    bool amplitudeAutoFit = false;
    std::string polarityRawValue = "negativeUp";
    bool drawWithFinger = false;
    bool showsDrawings = true;
    int rowsPerScreenDefault = 0;
    bool inspectorWide = false;
    double autoPageSeconds = 2.0;

    bool operator==(const ViewerDisplaySettings&) const = default;

    // Each value as stored, its default when absent or of another type.
    static ViewerDisplaySettings load(const Settings& settings);
    void save(Settings& settings) const;
    // Writes only the values that differ from `before`, the copy this screen last held: the
    // settings other screens and panels write meanwhile ("viewerShowsDrawings", another tab's
    // scale) are not overwritten by a stale copy.
    void saveChanges(Settings& settings, const ViewerDisplaySettings& before) const;

    // The scale the rows draw with: an unknown raw value reads as 100 uV.
    WaveformAmplitudeScale amplitudeScale() const;
    // Positive-up only for "positiveUp".
    WaveformPolarity polarity() const;
};

// ---- per-screen state -----------------------------------------------------------------------

inline constexpr double defaultViewerWindowSeconds = 10;

struct ViewerScreenState {
    double currentTime = 0;  // window start, s
    double windowDuration = defaultViewerWindowSeconds;
    double gain = 1;
    FilterSettings filterSettings;
    bool didApplyOpeningFilter = false;
    bool showsOriginal = false;
    std::set<std::string> selectedTraceIDs;
    std::set<Uuid> visibleAnnotationIDs;
    std::optional<std::int64_t> focusedChannel;
    bool showElectrodeMap = false;
    bool controlsVisible = true;
    int rowsPerScreen = 0;
    std::vector<ViewerZoomSnapshot> zoomHistory;
    ViewerDisplaySettings display;
    WaveformReferenceRulerState referenceRuler;
    WaveformCaliperState caliper;

    // A new screen: the stored settings, the rows-per-screen default, the ruler (shown unless
    // stored hidden) and the caliper read once.
    static ViewerScreenState fromSettings(const Settings& settings);

    // Every change of the window start: a non-finite or negative request is 0, and the start is
    // never later than the end minus the window (0 for a window longer than the recording).
    void setWindowStart(double requested, double viewableEnd);
    // A different length is taken and the start clamped again; an equal one changes nothing.
    // Returns whether the length changed.
    bool setWindowLength(double length, double viewableEnd);

    // Without a session or a session time nothing; else the session's window length, gain and
    // filter when set, its flags, selection, shown annotations, focus, controls, rows per screen
    // when set and zoom history, and last its start through the clamp.
    void restoreFromSession(const ViewerSession* session, double viewableEnd);
    // The session keeps the window, display and selection; not its row filter, cleaned run or
    // showsOriginal (those belong to their own changes).
    void storeToSession(ViewerSession& session, bool electrodeMapVisible) const;
    // Considered once: a recording with an opening high-pass gets it unless the filter already
    // filters. Returns whether the filter changed.
    bool applyOpeningFilter(const Recording& recording);
    // The display filter stored with the recording is the one it opens with, over the session's,
    // and counts as the opening filter considered (a stored filter is the user's choice). Nothing
    // without one. Returns whether the filter changed.
    bool applyStoredFilter(const Recording& recording);
};

// The channels a raw window reads: the selected signal channels and the channels the montage
// needs besides them (its reference, both inputs of every bipolar pair), sorted, each once.
std::vector<std::int64_t> montageReadChannelIndexes(const std::vector<std::int64_t>& selected,
                                                    const std::optional<MontagePreset>& montage);

// The positions of the loaded traces a screen displays, in loaded order. Without a cleaned run
// only traces of the selected channels (none when nothing is selected); with one all of them.
// A row filter then keeps the rows it names by identifier, or only when it names none of them,
// by channel index.
std::vector<std::size_t> displayedTraceIndexes(const std::vector<SignalTrace>& traces,
                                               const std::vector<std::int64_t>& selectedChannelIndexes,
                                               bool hasCleanedRun,
                                               const std::optional<ViewerRowFilter>& rowFilter);

// What of a recording a window depends on: its channels, the selection, the montage, the stored
// file and its segments. An edit that leaves these alone (a note, a star, a name) loads nothing.
struct ViewerReloadKey {
    std::vector<EDFChannel> channels;
    std::vector<std::int64_t> selectedChannelIndexes;
    std::optional<MontagePreset> montage;
    std::string sandboxRelativePath;
    std::optional<std::vector<RecordedSegment>> recordedSegments;

    bool operator==(const ViewerReloadKey&) const = default;
    static ViewerReloadKey of(const Recording& recording);
};

// The segments of a recording for gaps and junctions: its recorded segments, or one over the
// whole recording.
std::vector<RecordedSegment> viewerSegments(const Recording& recording);
// The gaps that overlap [start, start + duration], and the junctions inside it (ends included).
std::vector<RecordingGap> windowGaps(const Recording& recording, double start, double duration);
std::vector<RecordingJunction> windowJunctions(const Recording& recording, double start, double duration);

// ---- scroll navigation ----------------------------------------------------------------------

// Decides from the first points of a wheel or trackpad scroll whether it pans the window
// (horizontal) or scrolls the rows (vertical), and holds pans back to one per 0.06 s.
class ViewerScrollNavigator {
public:
    enum class Axis { undecided, horizontal, vertical };

    // The horizontal amount to pan by now, or none (kept pending, or a vertical scroll).
    std::optional<double> consume(double dx, double dy, double now);
    // The end of a scroll: the amount still pending when horizontal and at least 1 point; the
    // navigator starts over either way.
    std::optional<double> finish();

    Axis axis() const { return axis_; }
    double pending() const { return pending_; }

private:
    Axis axis_ = Axis::undecided;
    double travelledX_ = 0;
    double travelledY_ = 0;
    double pending_ = 0;
    std::optional<double> lastApplied_;  // none: the distant past
};

// ---- recording timeline ---------------------------------------------------------------------

struct ViewerTimelineThumb {
    double x = 0;
    double width = 0;
    double span = 0;  // how far the window start can move, s

    bool operator==(const ViewerTimelineThumb&) const = default;
};

// The thumb over a bar `barWidth` wide for a recording of `duration` seconds: at least 14 points
// and never wider than the bar; the whole bar without a duration or with a non-finite window.
ViewerTimelineThumb viewerTimelineThumb(double barWidth, double duration, double windowStart,
                                        double windowDuration);
// A marker's x on the bar: the time's fraction of max(duration, 1), clamped to the bar when
// `clamped`.
double viewerTimelineX(double time, double duration, double barWidth, bool clamped);
// An annotation tick's x: clamped and kept 2 points inside the trailing edge.
double viewerTimelineTickX(double onset, double duration, double barWidth);
// "00:00", the quarters and the end: clockText(duration x i / 4).
std::string viewerTimelineTickLabel(double duration, int index);
// "Window starts at 00:00 of 01:30:00".
std::string viewerTimelineAccessibilityValue(double windowStart, double duration);

// One drag on the timeline bar: the grab is taken at the first step (on the thumb it keeps the
// pointer's place on it, on the track the thumb centres under the pointer); steps move the
// window at most once per 0.08 s, and the end always moves it.
class ViewerTimelineScrub {
public:
    static constexpr double throttleSeconds = 0.08;

    // The new start for a step, or none when throttled.
    std::optional<double> changed(double pressX, double x, const ViewerTimelineThumb& thumb, double barWidth,
                                  double now);
    double ended(double x, const ViewerTimelineThumb& thumb, double barWidth, double now);
    bool isDragging() const { return grab_.has_value(); }

private:
    static double start(double x, double grab, const ViewerTimelineThumb& thumb, double barWidth);
    std::optional<double> grab_;
    std::optional<double> lastScrub_;  // none: the distant past
};

// The footer's window-start slider: while it is dragged a move sets the start at most once per
// 0.08 s (the timeline's own rate), so a drag never piles up loads; letting go always sets it.
class ViewerSliderThrottle {
public:
    static constexpr double throttleSeconds = ViewerTimelineScrub::throttleSeconds;

    // The start to set for a move, or none when throttled.
    std::optional<double> moved(double value, double now);
    // The start to set when the slider is let go.
    double released(double value, double now);

private:
    std::optional<double> last_;  // none: the distant past
};

// ---- overlays -------------------------------------------------------------------------------

struct ViewerGapBand {
    double x = 0;
    double width = 0;
    bool showsTag = false;   // at least 44 points wide
    std::string tag;         // "No data, 10 s"
    std::string identifier;  // "RecordingGap-95"

    bool operator==(const ViewerGapBand&) const = default;
};
std::vector<ViewerGapBand> viewerGapBands(const std::vector<RecordingGap>& gaps, double start,
                                          double duration, double width);

struct ViewerJunctionMark {
    double x = 0;
    double tagX = 0;
    std::string tag;
    std::string identifier;  // "RecordingJunction-12"

    bool operator==(const ViewerJunctionMark&) const = default;
};
std::vector<ViewerJunctionMark> viewerJunctionMarks(const std::vector<RecordingJunction>& junctions,
                                                    double start, double duration, double width);

struct ViewerAnnotationMark {
    double lineX = 0;
    std::optional<double> bandX;  // a band for an annotation with a positive duration
    double bandWidth = 0;
    bool hasLabel = false;  // the first eight only
    double labelX = 0;
    double labelY = 0;  // 8 + 24 x (position mod 4): four lanes
    std::string label;  // shortened to 45 characters and "..." beyond 48
    AnnotationKind kind = AnnotationKind::event;
    std::string identifier;  // "AnnotationOverlay-<UUID>"

    bool operator==(const ViewerAnnotationMark&) const = default;
};
std::vector<ViewerAnnotationMark> viewerAnnotationMarks(
    const std::vector<WaveformAnnotationOverlay>& overlays, double start, double duration, double width);

// ---- layout and texts -----------------------------------------------------------------------

// The inspector beside a workspace viewer: shown when asked for and the tab is unmeasured or at
// least 940 points wide; 320 points below 1040, else 340, or wide: up to half the tab while
// leaving 420 points for the traces.
bool viewerInspectorShown(bool inspectorVisible, double tabWidth);
double viewerInspectorWidth(double tabWidth, bool inspectorWide);

// "01:15.3", "1:02:05.3": tenths, rounded before the split; negative and NaN read as 0.
std::string viewerTimeText(double seconds);

// The annotation labels over the plot: the first eight annotations of the window, in onset order,
// are labelled, on four lanes taken in turn, so the fifth label returns to the top lane.
inline constexpr std::size_t maxAnnotationLabels = 8;
inline constexpr std::size_t annotationLabelLaneCount = 4;
// The lane of the label at `position` in the window's list; none past the eighth.
std::optional<std::size_t> annotationLabelLane(std::size_t position);
// A lane's top below the plot's top edge: 8 points, then 24 points per lane.
double annotationLabelTop(std::size_t lane);

}  // namespace nevo
