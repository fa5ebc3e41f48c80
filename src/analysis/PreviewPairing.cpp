/*
 * Matches the before and after preview points of each channel by id and turns each match into a
 * panel with both curves and common axis limits. Trace and spectrum points are first copied into
 * one common form, then each distinct id is checked once. An id whose points do not line up gives
 * a note instead of a panel.
 */
#include "analysis/PreviewPairing.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace nevo::PreprocessingFigureContract {

namespace {

// One form for both previews: x is time or frequency, y is value or power. The unit stays
// optional, so that a missing one fails the comparison with the expected unit.
struct Sample {
    std::optional<std::string> id;
    std::string label;
    std::optional<std::string> unit;
    Point point;
};

bool hasId(const Sample& s) {
    return s.id && !s.id->empty();
}

}  // namespace

std::pair<std::vector<Panel>, std::vector<std::string>> pairedPreviewPoints(
    const std::optional<PreprocessingComparisonSummary>& comparison, bool spectrum) {
    if (!comparison) return {{}, {"Load or preview preprocessing."}};
    std::vector<Sample> before, after;
    if (spectrum) {
        for (const PSDPreviewPoint& p : comparison->beforePSD)
            before.push_back({p.channelID, p.channelLabel, p.unit, {p.frequencyHz, p.power}});
        for (const PSDPreviewPoint& p : comparison->afterPSD)
            after.push_back({p.channelID, p.channelLabel, p.unit, {p.frequencyHz, p.power}});
    } else {
        for (const TracePreviewPoint& p : comparison->beforeTracePreview)
            before.push_back({p.channelID, p.channelLabel, p.unit, {p.timeSeconds, p.value}});
        for (const TracePreviewPoint& p : comparison->afterTracePreview)
            after.push_back({p.channelID, p.channelLabel, p.unit, {p.timeSeconds, p.value}});
    }
    // Holds pointers into `before` and `after`, which must not change from here on. Panels follow
    // the first appearance of each id, the before points first.
    std::vector<const Sample*> walk;
    for (const Sample& s : before) walk.push_back(&s);
    for (const Sample& s : after) walk.push_back(&s);

    std::vector<std::string> notes;
    if (std::any_of(walk.begin(), walk.end(), [](const Sample* s) { return !hasId(*s); }))
        notes.emplace_back("Legacy points without channel IDs need review; they are not paired by name.");
    const std::string expectedUnit = spectrum ? "uV\xC2\xB2/Hz" : "uV";
    std::vector<Panel> panels;
    std::set<std::string> handled;
    for (const Sample* s : walk) {
        // The id check comes first because the insert dereferences the id; a failed insert means
        // the channel is already done.
        if (!hasId(*s) || !handled.insert(*s->id).second) continue;
        const std::string& id = *s->id;
        std::vector<const Sample*> bm, am;
        for (const Sample& b : before)
            if (b.id == id) bm.push_back(&b);
        for (const Sample& a : after)
            if (a.id == id) am.push_back(&a);
        const auto fits = [&](const Sample* p) {
            return p->unit == expectedUnit && std::isfinite(p->point.x) && std::isfinite(p->point.y) &&
                   (!spectrum || p->point.y >= 0);
        };
        // With two points or more and strictly increasing x, the panel's x range cannot be empty.
        bool pairs = bm.size() >= 2 && am.size() == bm.size() && std::all_of(bm.begin(), bm.end(), fits) &&
                     std::all_of(am.begin(), am.end(), fits);
        for (std::size_t i = 0; pairs && i < bm.size(); ++i) {
            // Positions must be equal exactly, without tolerance: 0, 0.5, 1 against 0, 0.5, 1.01
            // gives no panel. Checking the order of one side is enough, since the other is equal.
            pairs = bm[i]->point.x == am[i]->point.x;
            if (pairs && i > 0) pairs = bm[i]->point.x > bm[i - 1]->point.x;
        }
        // An id present on one side only also ends here, as its other list is empty.
        if (!pairs) {
            notes.push_back(s->label + " [" + id +
                            "]: unavailable pair; missing channel, units or matching increasing grid.");
            continue;
        }
        double largest = 0;
        Panel panel;
        panel.id = id;
        panel.label = am.front()->label;
        panel.unit = expectedUnit;
        for (const Sample* b : bm) {
            panel.before.push_back(b->point);
            largest = std::max(largest, std::fabs(b->point.y));
        }
        for (const Sample* a : am) {
            panel.after.push_back(a->point);
            largest = std::max(largest, std::fabs(a->point.y));
        }
        panel.xLower = bm.front()->point.x;
        panel.xUpper = bm.back()->point.x;
        // A 5% margin: a largest magnitude of 40 gives an upper limit of 42, and a lower one of
        // -42 for traces or 0 for spectra. Flat zero data get 1, so the axis keeps a height.
        panel.yUpper = largest > 0 ? largest * 1.05 : 1;
        panel.yLower = spectrum ? 0 : -panel.yUpper;
        panels.push_back(std::move(panel));
    }
    // Reached only when the comparison holds no points, since any point leads to a panel or a
    // note.
    if (panels.empty() && notes.empty()) notes.emplace_back("No paired preview samples available.");
    return {std::move(panels), std::move(notes)};
}

}  // namespace nevo::PreprocessingFigureContract
