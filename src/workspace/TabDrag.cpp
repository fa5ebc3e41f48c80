/*
 * Tracks one tab drag from the frames the rows report, and answers how far each cell is shifted
 * meanwhile. The first change of a drag copies both rows' frames; clamping, sliding aside and the
 * final step count all work from that copy and the current translation. One passing test decides
 * both the sliding and the count, so the tabs seen to move aside are the ones counted at the end.
 * Outside a drag, the last hover position and the latest frames decide whether the window hold
 * ends.
 */
#include "workspace/TabDrag.h"

#include <algorithm>

namespace nevo::workspace {
namespace {

// Half-open like a view's hit area, widened horizontally by the hold margin.
bool holds(const TabRect& r, TabPoint p) {
    return p.x >= r.minX() - kTabRowHoldMargin && p.x < r.maxX() + kTabRowHoldMargin && p.y >= r.y &&
           p.y < r.y + r.height;
}

}  // namespace

bool TabDragState::reportFrames(TabRow row, const std::vector<TabFrameReport>& frames) {
    std::vector<TabFrameReport> merged;
    for (const TabFrameReport& f : frames) {
        const auto same =
            std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m.tab == f.tab; });
        // A repeated tab keeps its first place in the list and takes the later frame.
        if (same != merged.end())
            same->frame = f.frame;
        else
            merged.push_back(f);
    }
    (row == TabRow::pinned ? pinnedFrames_ : unpinnedFrames_) = std::move(merged);

    if (dragged_ || !hover_) return false;
    for (const auto* list : {&pinnedFrames_, &unpinnedFrames_})
        for (const TabFrameReport& f : *list)
            if (holds(f.frame, *hover_)) return false;
    return true;
}

bool TabDragState::hover(std::optional<TabPoint> location) {
    hover_ = location;
    return hover_.has_value();
}

double TabDragState::dragChanged(const std::string& tab, double translationX) {
    // An empty dragged_ differs from every key, so this starts a drag, and also restarts one if
    // another tab reports a change before the last drag ended. Reports arriving mid-drag leave the
    // copy alone, so the passing thresholds stay put.
    if (dragged_ != tab) {
        dragFrames_.clear();
        for (const TabFrameReport& f : pinnedFrames_) dragFrames_.push_back({f.tab, TabRow::pinned, f.frame});
        for (const TabFrameReport& f : unpinnedFrames_)
            dragFrames_.push_back({f.tab, TabRow::unpinned, f.frame});
        dragged_ = tab;
    }
    translation_ = translationX;
    const Entry* d = dragEntry(*dragged_);
    const std::vector<const Entry*> group = peers();
    if (d != nullptr && !group.empty()) {
        // For tabs at 0 to 100, 103 to 203 and 206 to 306, dragging the middle one allows -103 to
        // 103. A dragged tab without a copied frame is not clamped.
        const double lower = group.front()->frame.minX() - d->frame.minX();
        const double upper = group.back()->frame.maxX() - d->frame.maxX();
        translation_ = std::min(std::max(translationX, lower), upper);
    }
    return translation_;
}

std::optional<TabDragEnd> TabDragState::dragEnded(TabPoint location) {
    if (!dragged_) return std::nullopt;
    // The steps must be read before dragCancelled() clears the dragged tab and the translation
    // they depend on.
    TabDragEnd end{*dragged_, steps(), true};
    if (!dragFrames_.empty()) {
        double minX = dragFrames_.front().frame.minX(), maxX = dragFrames_.front().frame.maxX();
        double minY = dragFrames_.front().frame.y, maxY = minY + dragFrames_.front().frame.height;
        for (const Entry& e : dragFrames_) {
            minX = std::min(minX, e.frame.minX());
            maxX = std::max(maxX, e.frame.maxX());
            minY = std::min(minY, e.frame.y);
            maxY = std::max(maxY, e.frame.y + e.frame.height);
        }
        // One box around the copied frames of both rows is tested, not each frame as in
        // reportFrames().
        end.releaseWindow = !holds({minX, minY, maxX - minX, maxY - minY}, location);
    }
    dragCancelled();
    return end;
}

void TabDragState::dragCancelled() {
    // The copied frames may stay behind: they are read only while dragged_ is set, and the next
    // drag refills them.
    dragged_.reset();
    translation_ = 0;
}

double TabDragState::offset(const std::string& tab) const {
    return dragged_ == tab ? translation_ : displacement(tab);
}

double TabDragState::displacement(const std::string& tab) const {
    if (!dragged_ || *dragged_ == tab) return 0;
    const Entry* d = dragEntry(*dragged_);
    const Entry* t = dragEntry(tab);
    if (d == nullptr || t == nullptr || t->row != d->row) return 0;
    // Passed tabs move against the drag, into the space the dragged tab left.
    return -passDirection(t->frame, d->frame) * (d->frame.width + kTabSpacing);
}

int TabDragState::steps() const {
    if (!dragged_) return 0;
    const Entry* d = dragEntry(*dragged_);
    if (d == nullptr) return 0;
    int sum = 0;
    for (const Entry* e : peers())
        if (e != d) sum += passDirection(e->frame, d->frame);
    return sum;
}

const std::vector<TabFrameReport>& TabDragState::frames(TabRow row) const {
    return row == TabRow::pinned ? pinnedFrames_ : unpinnedFrames_;
}

const TabDragState::Entry* TabDragState::dragEntry(const std::string& tab) const {
    const auto it =
        std::find_if(dragFrames_.begin(), dragFrames_.end(), [&](const Entry& e) { return e.tab == tab; });
    return it == dragFrames_.end() ? nullptr : &*it;
}

std::vector<const TabDragState::Entry*> TabDragState::peers() const {
    std::vector<const Entry*> out;
    const Entry* d = dragged_ ? dragEntry(*dragged_) : nullptr;
    if (d == nullptr) return out;
    for (const Entry& e : dragFrames_)
        if (e.row == d->row) out.push_back(&e);
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry* a, const Entry* b) { return a->frame.minX() < b->frame.minX(); });
    return out;
}

int TabDragState::passDirection(const TabRect& f, const TabRect& d) const {
    // A tab is passed once the dragged tab's leading edge in the direction of travel crosses its
    // middle. Dragging 0 to 100 rightwards passes a tab at 103 to 203 when the translation exceeds
    // 53.
    if (f.midX() > d.midX() && f.midX() < d.maxX() + translation_) return 1;
    if (f.midX() < d.midX() && f.midX() > d.minX() + translation_) return -1;
    return 0;
}

}  // namespace nevo::workspace
