/*
 * Turns pointer positions and the current view into annotation drafts, editor requests and bubble
 * positions, as free functions that keep no state between calls. A draft starts in pointDraft,
 * spanDraft or addAnnotationAtRedLine, may pass through movedDraft, is placed by draftLayout and
 * ends in requestFromDraft. Incoming x values include the label column, while a draft's anchor
 * does not, so the column is subtracted on the way in and added back in draftLayout. Time and x
 * are linked by one linear mapping: the plot width covers windowDuration from currentTime.
 */
#include "viewer/annotations/QuickAnnotation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "base/Text.h"

namespace nevo {

namespace {

// A NaN value comes out as lo, because std::max returns its first argument when the comparison is
// false. Callers pass lo no greater than hi; otherwise hi would win.
double bounded(double value, double lo, double hi) {
    return std::min(hi, std::max(lo, value));
}

// User-perceived characters (grapheme clusters), and the first `count` of them.
std::vector<std::int32_t> graphemeBoundaries(const icu::UnicodeString& u) {
    // The list starts with 0 and ends with the text's length, so the number of characters is its
    // size minus one; an empty text gives just {0}.
    std::vector<std::int32_t> bounds;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator the boundaries fall between code points instead, so an accent
    // stored as a separate combining mark counts as its own character.
    if (U_FAILURE(status) || !it) {
        for (std::int32_t i = 0; i <= u.length(); i = u.moveIndex32(i, 1)) {
            bounds.push_back(i);
            // moveIndex32 stays at the end once it is there, so the loop condition alone would
            // never stop the loop.
            if (i == u.length()) break;
        }
        return bounds;
    }
    it->setText(u);
    for (std::int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next()) bounds.push_back(p);
    return bounds;
}

}  // namespace

namespace quick_annotation {

double Screen::plotWidth() const {
    return std::max(traceAreaWidth - labelColumn, 0.0);
}

// The middle of the window, pulled back to the recording's end: a 20 s window from 10 s gives 20
// s, or 15 s if the recording ends there.
double Screen::redLineTime() const {
    return std::min(recordingEnd, currentTime + 0.5 * windowDuration);
}

// With a 1000-point plot showing 20 s from 40 s, x = 354 lies 250 points into the plot and gives
// 45 s.
std::optional<QuickAnnotationDraft> pointDraft(const Screen& s, double x, double y,
                                               const std::optional<HoverPoint>& hover) {
    if (s.isRulerInteracting || s.isCaliperInteracting) return std::nullopt;
    const double w = s.plotWidth();
    const double px = x - labelColumn;
    // The negated comparisons also reject NaN, which would pass a plain px < 0 or windowDuration
    // <= 0 test.
    if (w == 0 || !(px >= 0) || px > w || !(s.windowDuration > 0)) return std::nullopt;
    const double t = s.currentTime + px / w * s.windowDuration;
    if (t > s.recordingEnd) return std::nullopt;
    QuickAnnotationDraft d;
    d.time = t;
    d.anchor = {px, y};
    // Hover x is already a plot coordinate, so it is compared with px and not x. The label is
    // taken only when the two are less than 6 points apart; otherwise the draft has no channel.
    if (hover && std::fabs(hover->x - px) < channelPickUp) d.channelLabel = hover->channelLabel;
    return d;
}

// a and b are the x positions where the drag starts and ends, c the y where it starts. On a
// 1000-point plot showing 10 s, a drag from 204 to 354 covers plot x 100 to 250: it starts 1 s
// into the window and lasts 1.5 s. Dragging leftwards gives the same span.
std::optional<QuickAnnotationDraft> spanDraft(const Screen& s, double a, double b, double c,
                                              const std::optional<HoverPoint>& hover) {
    if (s.isRulerInteracting || s.isCaliperInteracting) return std::nullopt;
    const double w = s.plotWidth();
    if (w > 0 && s.windowDuration > 0) {
        double hi = std::max(a, b) - labelColumn;
        double lo = std::min(a, b) - labelColumn;
        // The length is measured before the ends are limited to the plot, so a drag that runs off
        // the edge counts in full here and is then cut to the visible part.
        if (std::fabs(hi - lo) >= minimumSpanPoints) {
            lo = bounded(lo, 0, w);
            hi = bounded(hi, 0, w);
            const double start = s.currentTime + s.windowDuration * lo / w;
            const double end = s.currentTime + s.windowDuration * hi / w;
            // The part after the recording's end is cut off before the minimum is tested. A
            // 10-point drag on a 1000-point plot showing 4 s lasts 0.04 s, so it becomes a point
            // draft.
            const double duration = std::min(s.recordingEnd, end) - start;
            if (duration >= minimumSpanSeconds) {
                QuickAnnotationDraft d;
                d.time = start;
                // The anchor is the right end of the span, whichever way the drag went, so the
                // bubble is placed from there.
                d.anchor = {hi, c};
                d.duration = std::round(duration * 100) / 100;
                return d;
            }
        }
    }
    return pointDraft(s, a, c, hover);
}

std::optional<AnnotationEditorRequest> editorAtRedLine(const Screen& s) {
    if (s.isRulerInteracting || s.isCaliperInteracting) return std::nullopt;
    AnnotationEditorRequest r;
    r.id = Uuid::random();
    const double red = s.redLineTime();
    // The onset is kept within the recording, while redLineTime below keeps the value as computed.
    // A negative recordingEnd counts as 0, which keeps the upper bound from falling below the
    // lower.
    r.onset = bounded(std::isnan(red) ? 0.0 : red, 0, std::max(s.recordingEnd, 0.0));
    r.hasDuration = false;
    // Only a starting value for the duration, since hasDuration is false.
    r.duration = 1;
    r.kind = AnnotationKind::note;
    r.redLineTime = red;
    r.maxTime = s.recordingEnd;
    return r;
}

std::variant<std::monostate, QuickAnnotationDraft, AnnotationEditorRequest> addAnnotationAtRedLine(
    const Screen& s) {
    const double w = s.plotWidth();
    if (w == 0) {
        if (auto r = editorAtRedLine(s)) return *r;
        return std::monostate{};
    }
    QuickAnnotationDraft d;
    d.time = s.redLineTime();
    // Usually the middle of the plot, but further left once the red line stops at the recording's
    // end. The tiny minimum avoids dividing by a zero window.
    d.anchor = {w * (d.time - s.currentTime) / std::max(s.windowDuration, 1e-9), redLineAnchorY};
    return d;
}

AnnotationEditorRequest requestFromDraft(const QuickAnnotationDraft& draft, double recordingEnd) {
    AnnotationEditorRequest r;
    r.id = Uuid::random();
    r.onset = bounded(draft.time, 0, std::max(recordingEnd, 0.0));
    // A point draft still carries a duration of 1, the same starting value as in editorAtRedLine;
    // hasDuration tells the two cases apart.
    r.hasDuration = draft.duration.has_value();
    r.duration = draft.duration.value_or(1.0);
    r.text = draft.text;
    r.kind = draft.kind;
    r.redLineTime = draft.time;
    r.maxTime = recordingEnd;
    return r;
}

std::optional<QuickAnnotationDraft> movedDraft(const QuickAnnotationDraft& draft, const Screen& s, double x,
                                               double y) {
    const double w = s.plotWidth();
    const double px = x - labelColumn;
    if (!(w > 0) || !(px >= 0) || px > w || !(s.windowDuration > 0)) return std::nullopt;
    const double t = s.currentTime + px / w * s.windowDuration;
    if (t > s.recordingEnd) return std::nullopt;
    // Built from an empty draft and not a copy, so a field added to QuickAnnotationDraft is lost
    // on a move unless it is copied here.
    QuickAnnotationDraft d;
    d.time = t;
    d.anchor = {px, y};
    d.text = draft.text;
    d.kind = draft.kind;
    return d;
}

DraftLayout draftLayout(const QuickAnnotationDraft& draft, const Screen& s, bool hintShown) {
    const double w = s.plotWidth();
    const double h = s.traceAreaHeight;
    const double window = std::max(s.windowDuration, 1e-9);
    const double start = w * (draft.time - s.currentTime) / window;
    const double span = w * draft.duration.value_or(0) / window;
    DraftLayout l;
    // Half the line's width is taken off so that the line is centred on the draft's time.
    l.lineX = labelColumn + start - markLineWidth / 2;
    l.hasBand = span > 0;
    l.bandX = labelColumn + start;
    l.bandWidth = std::max(span, 0.0);
    const double m = hintShown ? hintTopMargin : margin;
    // The bubble's top sits 28 points above the anchor, within the margins: anchor y 70 gives 42,
    // or 48 while the hint is shown. In an area too low for both margins the top one wins.
    const double y = std::min(std::max(m, h - bubbleHeight - margin), std::max(m, draft.anchor.y - gapY));
    // The bubble goes right of the anchor if it fits, else left. On a 1000-point plot, anchor x
    // 500 ends at 842 and fits, so it starts at 512; anchor x 700 would end at 1042, so it starts
    // at 358.
    const double candidate = draft.anchor.x + gapX + bubbleWidth <= w - margin
                                 ? draft.anchor.x + gapX
                                 : draft.anchor.x - gapX - bubbleWidth;
    // On a plot narrower than the bubble the left margin wins and the bubble runs over the right
    // edge.
    const double x = std::min(std::max(w - bubbleWidth - margin, margin), std::max(candidate, margin));
    l.bubbleX = labelColumn + x;
    l.bubbleY = y;
    return l;
}

bool annotateHintShown(bool isAnnotating, bool isWorkspaceTab, bool hasDraft, double traceAreaHeight) {
    // With a draft open the area must be at least 184 points high: 48 for the hint, 132 for the
    // bubble and 4 below it.
    return isAnnotating && isWorkspaceTab &&
           (!hasDraft || traceAreaHeight - bubbleHeight - margin >= hintTopMargin);
}

bool canAdd(const QuickAnnotationDraft& draft) {
    return !text::trimmedWhitespace(draft.text).empty();
}

std::string hundredthsTimeText(double seconds) {
    const double s = seconds > 0 ? seconds : 0;  // NaN too
    const double whole = std::floor(s);
    // A double beyond the range of int64 must not be cast, so very large times stop at this value.
    const auto total =
        whole < 9.2e18 ? static_cast<std::int64_t>(whole) : std::int64_t{9'200'000'000'000'000'000};
    // Rounded down, but a time that is a whole number of hundredths keeps it: 21.2 s is
    // 21.19999... in binary, and its fraction times 100 falls just short of 20.
    const auto hundredths =
        std::min<std::int64_t>(static_cast<std::int64_t>(std::floor((s - whole) * 100 + 1e-6)), 99);
    const auto two = [](std::int64_t v) {
        std::string t = numbers::integer(v);
        return t.size() < 2 ? "0" + t : t;
    };
    // For 3725.25 s this gives 1 hour, 125 s left over and so 2 minutes and 5 seconds:
    // "1:02:05.25".
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = (total % 3600) / 60;
    const std::int64_t secs = total % 60;
    if (hours == 0) return two(minutes) + ":" + two(secs) + "." + two(hundredths);
    return numbers::integer(hours) + ":" + two(minutes) + ":" + two(secs) + "." + two(hundredths);
}

std::string durationText(double seconds) {
    return "for " + numbers::fixed(seconds, seconds < 10 ? 2 : 1) + " s";
}

std::string recentChipHelp(const std::string& text) {
    return "Add \"" + text + "\" here";
}

std::vector<std::string> recentAnnotationTexts(const std::vector<RecentTextEntry>& entries,
                                               std::size_t limit) {
    // Pointers into entries are sorted, which avoids copying the texts; entries with equal order
    // keep their place in the list.
    std::vector<const RecentTextEntry*> ordered;
    for (const auto& e : entries) ordered.push_back(&e);
    std::stable_sort(ordered.begin(), ordered.end(), [](const RecentTextEntry* a, const RecentTextEntry* b) {
        return a->createdOrder > b->createdOrder;
    });
    std::vector<std::string> taken;
    std::vector<std::string> takenLower;
    for (const RecentTextEntry* e : ordered) {
        if (taken.size() >= limit) break;
        const std::string trimmed(text::trimmedWhitespace(e->text));
        if (trimmed.empty()) continue;
        const auto bounds = graphemeBoundaries(text::unicode(trimmed));
        // Counted in characters as a reader sees them, not bytes, so accented letters and emoji do
        // not use up the limit faster.
        if (bounds.size() - 1 > 28) continue;
        icu::UnicodeString lower = text::unicode(trimmed);
        lower.toLower(icu::Locale::getRoot());
        const std::string key = text::utf8(lower);
        // Newest come first, so the newest spelling is the one offered: after a later "SEIZURE",
        // an older "seizure" is skipped and takes no place in the limit.
        if (std::find(takenLower.begin(), takenLower.end(), key) != takenLower.end()) continue;
        taken.push_back(trimmed);
        takenLower.push_back(key);
    }
    return taken;
}

std::vector<std::string> recentAnnotationTexts(const Recording& recording) {
    std::vector<RecentTextEntry> entries;
    for (std::size_t i = 0; i < recording.localNotes.size(); ++i)
        entries.push_back({recording.localNotes[i].text, static_cast<std::int64_t>(i)});
    return recentAnnotationTexts(entries, 3);
}

}  // namespace quick_annotation

}  // namespace nevo
