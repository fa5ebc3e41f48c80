#pragma once

// Quick annotations typed on the traces, without Qt: the draft a click, a sideways drag or the
// new-annotation command makes, moving it, the request it becomes, where its marks and bubble go,
// when the annotate hint shows, the bubble's texts and the recent texts it offers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/recording/Recording.h"
#include "viewer/annotations/AnnotationActions.h"

namespace nevo {

struct QuickAnnotationPoint {
    double x = 0;
    double y = 0;
    bool operator==(const QuickAnnotationPoint&) const = default;
};

struct QuickAnnotationDraft {
    double time = 0;
    QuickAnnotationPoint anchor;  // plot coordinates: x after the label column, y from the top
    std::optional<std::string> channelLabel;
    std::string text;
    AnnotationKind kind = AnnotationKind::note;
    std::optional<double> duration;

    bool operator==(const QuickAnnotationDraft&) const = default;
};

namespace quick_annotation {

inline constexpr double labelColumn = 104;
inline constexpr double bubbleWidth = 330;
inline constexpr double bubbleHeight = 132;
inline constexpr double margin = 4;
inline constexpr double gapX = 12;
inline constexpr double gapY = 28;
inline constexpr double hintTopMargin = 48;
inline constexpr double minimumSpanPoints = 10;
inline constexpr double minimumSpanSeconds = 0.05;
inline constexpr double channelPickUp = 6;
inline constexpr double redLineAnchorY = 70;
inline constexpr double markLineWidth = 1.5;
inline constexpr double spanBandOpacity = 0.18;

// What the draft rules read of the viewer.
struct Screen {
    double traceAreaWidth = 0;  // label column included
    double traceAreaHeight = 0;
    double currentTime = 0;
    double windowDuration = 0;
    double recordingEnd = 0;
    bool isRulerInteracting = false;
    bool isCaliperInteracting = false;

    double plotWidth() const;    // max(width - 104, 0)
    double redLineTime() const;  // min(end, start + window / 2)
};

// The hover model's point: its plot x and the label of the row under it.
struct HoverPoint {
    double x = 0;
    std::string channelLabel;
};

std::optional<QuickAnnotationDraft> pointDraft(const Screen& screen, double x, double y,
                                               const std::optional<HoverPoint>& hover);
// A sideways drag of at least 10 points and 0.05 s is a span; shorter falls back to a point draft
// at its start.
std::optional<QuickAnnotationDraft> spanDraft(const Screen& screen, double startX, double endX, double startY,
                                              const std::optional<HoverPoint>& hover);
// The editor at the red line; none while the ruler or the caliper is being dragged.
std::optional<AnnotationEditorRequest> editorAtRedLine(const Screen& screen);
// `newAnnotation` (addAnnotationAtRedLine): a draft at the red line when the plot has width,
// else the full editor at the red line.
std::variant<std::monostate, QuickAnnotationDraft, AnnotationEditorRequest> addAnnotationAtRedLine(
    const Screen& screen);
// The request of Add and More.
AnnotationEditorRequest requestFromDraft(const QuickAnnotationDraft& draft, double recordingEnd);
// A tap while annotating with a draft open: the draft moves there (same text and kind, no label,
// no duration), or none when the tap is not on a valid time (the draft closes).
std::optional<QuickAnnotationDraft> movedDraft(const QuickAnnotationDraft& draft, const Screen& screen,
                                               double x, double y);

// The marks and the bubble in trace-area coordinates (label column included).
struct DraftLayout {
    double lineX = 0;  // left edge of the 1.5-point line
    bool hasBand = false;
    double bandX = 0;
    double bandWidth = 0;
    double bubbleX = 0;
    double bubbleY = 0;

    bool operator==(const DraftLayout&) const = default;
};
DraftLayout draftLayout(const QuickAnnotationDraft& draft, const Screen& screen, bool hintShown);
// While annotating in a workspace tab, with no draft or room for the bubble under the hint.
bool annotateHintShown(bool isAnnotating, bool isWorkspaceTab, bool hasDraft, double traceAreaHeight);
inline constexpr const char* annotateHintText =
    "Click the traces where an annotation goes. Drag sideways for one that lasts.";

// ---- the bubble ----
bool canAdd(const QuickAnnotationDraft& draft);
// "01:05.25", "1:02:05.25": hundredths rounded down.
std::string hundredthsTimeText(double seconds);
// "for 2.50 s" below 10 s, else "for 12.3 s".
std::string durationText(double seconds);
// Add "Seizure" here
std::string recentChipHelp(const std::string& text);

struct RecentTextEntry {
    std::string text;
    std::int64_t createdOrder = 0;
};
// The newest distinct (letter case ignored) trimmed texts of at most 28 characters.
std::vector<std::string> recentAnnotationTexts(const std::vector<RecentTextEntry>& entries,
                                               std::size_t limit);
// The recording's added notes, their place in the list as created order, limit 3.
std::vector<std::string> recentAnnotationTexts(const Recording& recording);

}  // namespace quick_annotation

}  // namespace nevo
