// The ICA steps and the component review as numbers and states.

#include "prepare/PrepareICAReview.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <numeric>

#include "base/FramePool.h"
#include "electrodes/ScalpHeadDrawing.h"
#include "preprocessing/ICARemoval.h"

namespace nevo::prepare {

// ---- bad-stretch timeline ---------------------------------------------------------------------

std::vector<ICATimelineMark> badStretchTimelineMarks(const std::vector<BadStretch>& stretches, double start,
                                                     double duration, double trackWidth) {
    // A zero or negative duration is raised to a tiny positive one, so the divisions below stay
    // defined.
    const double d = duration <= 0.000000001 ? 0.000000001 : duration;
    const double W = std::max(trackWidth, 0.0);
    std::vector<ICATimelineMark> marks;
    marks.reserve(stretches.size());
    for (const auto& s : stretches) {
        double x = (s.start - start) / d * W;
        // Written as a negation so that a NaN position also becomes 0. The order matters: x is
        // settled first, then the width is fitted to what remains. On a track of 200 showing 100 s
        // from 0, a 1 s stretch at 99.5 s gives 199, is moved back to 197 and gets the minimum
        // width 3.
        if (!(x > 0)) x = 0;
        if (x > W - 3) x = std::max(W - 3, 0.0);
        double w = std::max(s.duration / d * W, 3.0);
        // Cuts a mark that would run past the trailing edge: with the same track, 20 s from 90 s
        // starts at 180 and shrinks from 40 to 20.
        if (!(w <= W - x)) w = W - x;
        marks.push_back({x, w});
    }
    return marks;
}

// ---- step cards -------------------------------------------------------------------------------

ICAStepCardState badStretchStepState(const BadStretchStepInputs& in) {
    ICAStepCardState s;
    s.titleBesideStatus = in.line.has_value();
    // A running line hides an earlier result's line, which in turn replaces the placeholder. The
    // button title below depends only on the earlier result, so it reads "Find Again" during a
    // repeated search.
    s.statusLine = in.runningLine ? *in.runningLine : in.line ? *in.line : "Not looked for yet.";
    s.buttonTitle = in.line ? "Find Again" : "Find Bad Stretches";
    s.buttonProminent = !in.line;
    s.buttonEnabled = !in.isRunning && !in.waitingFor;
    s.waitingLine = in.waitingFor;
    s.showsTimeline = in.line && in.stretchCount > 0;
    // While the timeline shows, exactly one of the excluded label and the add button shows;
    // without it, neither does.
    s.showsExcludedLabel = s.showsTimeline && in.allExcluded;
    s.showsAddButton = s.showsTimeline && !in.allExcluded;
    if (in.isStale) s.staleLine = std::string(kBadStretchStaleLine);
    return s;
}

ICAStepCardState runICAStepState(const RunICAStepInputs& in) {
    ICAStepCardState s;
    s.titleBesideStatus = in.fitLine.has_value();
    s.statusLine = in.runningLine ? *in.runningLine : in.fitLine ? *in.fitLine : "Not run yet.";
    s.buttonTitle = in.fitLine ? "Run Again" : "Run ICA";
    s.buttonProminent = !in.fitLine;
    s.buttonEnabled = !in.isRunning && !in.waitingFor;
    s.waitingLine = in.waitingFor;
    // The notes belong to the finished fit, so they are held back as soon as a running line
    // replaces that fit's status line.
    if (in.fitLine && !in.runningLine) s.notes = in.notes;
    return s;
}

bool allStretchesExcluded(const std::vector<BadStretch>& stretches,
                          const std::vector<std::pair<double, double>>& windows) {
    // all_of is true for an empty list, so without this check no stretches would count as all
    // excluded.
    if (stretches.empty()) return false;
    constexpr double tolerance = 0.000001;
    return std::all_of(stretches.begin(), stretches.end(), [&](const BadStretch& s) {
        return std::any_of(windows.begin(), windows.end(), [&](const auto& w) {
            // One window has to cover the whole stretch; adjoining windows aren't joined. A
            // stretch from 10 to 12 s passes with the window (10, 2), but not with (10, 1) and
            // (11, 1) together.
            return s.start + tolerance >= w.first && s.start + s.duration - tolerance <= w.first + w.second;
        });
    });
}

// ---- review geometry --------------------------------------------------------------------------

ICADetailTier icaDetailTier(double width) {
    if (width >= 726) return ICADetailTier::wide;
    if (width >= 486) return ICADetailTier::medium;
    return ICADetailTier::narrow;
}

double icaDetailHeadSize(ICADetailTier tier) {
    return tier == ICADetailTier::wide ? 150 : 132;
}

ICAReviewLayout icaReviewLayout(double pageWidth, bool showsGrid) {
    ICAReviewLayout l;
    if (pageWidth > 0) {
        // From 660 on, half the page, at most 354, plus 1 is set aside before the margins of 32
        // come off. A page of 1200 leaves 1200 - 355 - 32 = 813, enough for the list beside the
        // detail; the detail then has 813 - 214 - 10 = 589 and is medium. A page width of 0 or
        // less skips this and ends with width 0 and the narrow tier.
        const double left = pageWidth >= 660 ? std::min(pageWidth * 0.5, 354.0) + 1 : 0;
        l.width = std::clamp(pageWidth - left - 32, 0.0, 2400.0);
    }
    l.listWidth = l.width;
    if (!showsGrid && l.width >= 790) {
        l.sideBySide = true;
        l.listWidth = 214;
        l.listHeight = 520;
        l.tier = icaDetailTier(l.width - 214 - 10);
    } else {
        l.tier = icaDetailTier(l.width);
    }
    return l;
}

double icaGridCellWidth(double width) {
    const double w = std::max(width, 0.0);
    // A width of 232 gives 240 / 120 = 2 columns of 116, while 231 still gives one column of 231.
    // The minimum of one column also prevents a division by zero on narrow widths.
    return w / std::max(1.0, std::floor((w + 8) / 120));
}

std::vector<ICAComponentRow> icaComponentRows(const ICADecomposition& d,
                                              const std::set<std::int64_t>& removed, std::int64_t selected) {
    std::vector<ICAComponentRow> rows;
    const std::size_t n = d.componentCount();
    // Uses the clamped selection, so a selection left over from a larger decomposition marks the
    // last row instead of none.
    const std::int64_t shown = icaClampedSelection(selected, n);
    rows.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto index = static_cast<std::int64_t>(i);
        rows.push_back({index, icaComponentName(index), icaLabelOf(d, index),
                        icaShareText(icaShareOf(d, index)), removed.count(index) > 0, index == shown});
    }
    return rows;
}

std::string icaReviewCountLine(const ICADecomposition& d) {
    return std::to_string(d.componentCount()) + " | by share of the signal | ticked: removed";
}

std::int64_t icaClampedSelection(std::int64_t selected, std::size_t componentCount) {
    // Without components the upper bound would be -1, below the lower one, which std::clamp
    // doesn't allow.
    if (componentCount == 0) return 0;
    return std::clamp<std::int64_t>(selected, 0, static_cast<std::int64_t>(componentCount) - 1);
}

// ---- component head ---------------------------------------------------------------------------

ICAHeadPlan icaComponentHeadPlan(double w, double h,
                                 const std::vector<ScalpSphericalLayout::Point>& electrodes) {
    const auto head = ScalpHeadGeometry::inView(w, h);
    ICAHeadPlan plan;
    plan.centreX = head.centre.x;
    plan.centreY = head.centre.y;
    plan.radius = head.radius;
    plan.drawsEarsAndNose = w > 40;
    plan.outlineWidth = w > 40 ? 1.2 : 0.8;
    plan.dots.reserve(electrodes.size());
    for (const auto& e : electrodes) {
        const auto at = head.dotCentre(e);
        plan.dots.push_back({at.x, at.y});
    }
    return plan;
}

void ICAComponentHeadFigure::draw(figures::Surface& surface, double width, bool dark) const {
    if (!(width > 0)) return;
    const auto plan = icaComponentHeadPlan(width, width, electrodes);
    const auto colours = ScalpHeadColours::forAppearance(dark);
    const figures::Point centre{plan.centreX, plan.centreY};
    // Drawn before the disc, so that the disc's fill covers whatever part of the ears and nose
    // reaches inside it.
    if (plan.drawsEarsAndNose) drawScalpEarsAndNose(surface, centre, plan.radius, colours);
    const auto disc = scalpCircle(centre, plan.radius);
    fillScalpHeadDisc(surface, centre, plan.radius, colours);
    if (image && image->valid()) {
        // The clip must end with the map: left in place, it would cut off the outer half of the
        // outline and the dots that lie outside the disc.
        surface.save();
        surface.clip(disc);
        surface.drawImage(*image, ScalpHeadGeometry{centre, plan.radius}.square(), true);
        surface.restore();
    }
    surface.stroke(disc, colours.headOutline, {plan.outlineWidth});
    if (plan.dots.empty()) return;
    // The diameter rule of the head maps: a fraction of the radius, less where dots crowd.
    const double diameter = scalpDotRadius(electrodes, 0.05, centre, plan.radius);
    const auto dotColour = colours.dotOutline.withAlpha(0.8);
    for (const auto& dot : plan.dots) surface.fill(scalpCircle({dot.x, dot.y}, diameter / 2), dotColour);
}

// ---- line plot --------------------------------------------------------------------------------

std::vector<std::vector<ICAPlotPoint>> icaLinePlotStrokes(std::span<const double> values, double w, double h,
                                                          std::optional<ICAPlotRange> range) {
    std::vector<std::vector<ICAPlotPoint>> strokes;
    const std::size_t count = values.size();
    if (count < 2 || !(w > 2)) return strokes;
    double lo = 0, hi = 1;
    if (range) {
        lo = range->lower;
        hi = range->upper;
    } else {
        bool any = false;
        for (const double v : values) {
            if (!std::isfinite(v)) continue;
            // The first finite value sets both ends, so the initial 0 and 1 don't widen the range
            // of data that lies elsewhere.
            if (!any) lo = hi = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            any = true;
        }
        if (!any) lo = 0, hi = 1;
    }
    // A flat line has no span, so 1 replaces it and the line lies at y = h. With a range of 0 to
    // 10 and h = 100, the value 10 maps to 0 and 5 to 50. Values outside a given range aren't
    // clamped and land outside 0 to h.
    const double span = hi > lo ? hi - lo : 1;
    const auto y = [&](double v) { return h - (v - lo) / span * h; };
    // Points into strokes, whose elements can move when it grows. That is harmless only because
    // put takes the new address from emplace_back whenever it opens a stroke, and no older pointer
    // is used afterwards.
    std::vector<ICAPlotPoint>* stroke = nullptr;
    const auto put = [&](double x, double v) {
        if (!std::isfinite(v)) {
            stroke = nullptr;
            return;
        }
        if (!stroke) stroke = &strokes.emplace_back();
        stroke->push_back({x, y(v)});
    };
    const auto columns = static_cast<std::size_t>(std::floor(w));
    if (count > 2 * columns) {
        for (std::size_t i = 0; i < columns; ++i) {
            // Multiplying before dividing makes the columns meet without gaps or overlap, even
            // when the count doesn't divide evenly. With 1000 values on 100 columns, column 3
            // takes samples 30 to 39. More than two values per column means that none is empty.
            const std::size_t s = count * i / columns;
            const std::size_t e = std::min(std::max(s + 1, count * (i + 1) / columns), count);
            double first = values[s], last = values[e - 1];
            double largest = -INFINITY, smallest = INFINITY;
            bool broken = false;
            for (std::size_t k = s; k < e; ++k) {
                const double v = values[k];
                if (!std::isfinite(v)) {
                    broken = true;
                    continue;
                }
                largest = std::max(largest, v);
                smallest = std::min(smallest, v);
            }
            const double x = static_cast<double>(i);
            if (broken) {
                // A gap inside the column: its finite extremes stand alone, and the line breaks.
                put(x, first);
                // largest is still -INFINITY when the column holds no finite value; the check then
                // skips both extremes. The last value, if finite, opens the stroke that the next
                // column continues.
                if (std::isfinite(largest)) put(x, largest), put(x, smallest);
                stroke = nullptr;
                put(x, last);
                continue;
            }
            // Four points at one x: the largest and smallest keep a spike of a single sample
            // visible after thinning, while the first and last connect the column to its
            // neighbours.
            put(x, first);
            put(x, largest);
            put(x, smallest);
            put(x, last);
        }
    } else {
        // Dividing by count - 1 puts the last value exactly at w: five values on a width of 100
        // fall at 0, 25, 50, 75 and 100. The early return for fewer than 2 values keeps the
        // divisor above 0.
        for (std::size_t k = 0; k < count; ++k)
            put(static_cast<double>(k) / static_cast<double>(count - 1) * w, values[k]);
    }
    return strokes;
}

std::vector<double> icaSpectrumDecibels(const std::optional<ICAComponentScores>& scores) {
    std::vector<double> out;
    if (!scores) return out;
    out.reserve(scores->spectrum.size());
    for (const double v : scores->spectrum) out.push_back(v * 10);
    return out;
}

std::size_t icaTimeCourseLength(std::size_t count, double sampleRate) {
    const double limit = std::floor(10 * sampleRate);
    // Rejects a negative or NaN limit before the cast. The next line compares as doubles, so a
    // limit too large for size_t is never converted. At 250 samples per second the limit is 2500:
    // a course of 10000 gives 2500, one of 2000 gives 2000.
    if (!(limit >= 0)) return 0;
    return limit >= static_cast<double>(count) ? count : static_cast<std::size_t>(limit);
}

// ---- before/after rows ------------------------------------------------------------------------

namespace {

// out[r][i] += sum over j of w[r][j] x[j][i] for four rows and the samples from … to - 1, in
// vectors of N doubles. The samples go in blocks whose four output rows stay in the first-level
// cache while the channels stream past in pairs, each read in order: channels one stretch apart
// (stretches of a multiple of 4 KiB) share cache sets, so a tile across all channels at once
// would miss on every load. Pairs that weigh nothing in all four rows are skipped.
using RowKernel = void (*)(const float* const* x, std::size_t C, const double* w, std::size_t from,
                           std::size_t to, double* const* out);

// Only the specializations for 2 and 4 exist, so another N fails to compile. F and D have the same
// number of lanes, which the float to double conversion requires, and their alignment is lowered
// to that of a single element because blocks can start at addresses that aren't vector aligned.
template <int N>
struct RowVectors;
template <>
struct RowVectors<2> {
    typedef float F __attribute__((vector_size(8), aligned(4), may_alias));
    typedef double D __attribute__((vector_size(16), aligned(8), may_alias));
};
template <>
struct RowVectors<4> {
    typedef float F __attribute__((vector_size(16), aligned(4), may_alias));
    typedef double D __attribute__((vector_size(32), aligned(8), may_alias));
};

// Adds to out without clearing it, so the caller has to zero the rows first. The weights w are 4
// rows of C values, one row after the other, and the channels must hold at least `to` samples.
template <int N>
inline void rowsT(const float* const* x, std::size_t C, const double* w, std::size_t from, std::size_t to,
                  double* const* out) {
    using F = typename RowVectors<N>::F;
    using D = typename RowVectors<N>::D;
    constexpr std::size_t block = 256;
    for (std::size_t b = from; b < to; b += block) {
        const std::size_t e = std::min(to, b + block);
        // Rounds the block down to whole vectors; the scalar loop at the end takes the rest. With
        // N = 4 and a block of 255 samples, 252 go through vectors and 3 singly.
        const std::size_t vectorEnd = b + (e - b) / N * N;
        for (std::size_t j = 0; j < C; j += 2) {
            const bool pair = j + 1 < C;
            const double* wj[4] = {w + j, w + C + j, w + 2 * C + j, w + 3 * C + j};
            double u[4], v[4];
            bool any = false;
            for (int r = 0; r < 4; ++r) {
                u[r] = wj[r][0];
                // With an odd C, the last channel is paired with itself at weight 0, so the loops
                // below need no special case and x[C] is never read.
                v[r] = pair ? wj[r][1] : 0.0;
                any = any || u[r] != 0 || v[r] != 0;
            }
            if (!any) continue;
            const float* x0 = x[j];
            const float* x1 = pair ? x[j + 1] : x[j];
            for (std::size_t i = b; i < vectorEnd; i += N) {
                F f0, f1;
                std::memcpy(&f0, x0 + i, sizeof f0);
                std::memcpy(&f1, x1 + i, sizeof f1);
                const D a = __builtin_convertvector(f0, D), c = __builtin_convertvector(f1, D);
                for (int r = 0; r < 4; ++r) {
                    D o;
                    std::memcpy(&o, out[r] + i, sizeof o);
                    o += u[r] * a + v[r] * c;
                    std::memcpy(out[r] + i, &o, sizeof o);
                }
            }
            for (std::size_t i = vectorEnd; i < e; ++i)
                for (int r = 0; r < 4; ++r)
                    out[r][i] += u[r] * static_cast<double>(x0[i]) + v[r] * static_cast<double>(x1[i]);
        }
    }
}

void rowsPlain(const float* const* x, std::size_t C, const double* w, std::size_t from, std::size_t to,
               double* const* out) {
    rowsT<2>(x, C, w, from, to, out);
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// Only this function is compiled for the newer instruction set, so it must be reached through
// rowKernel, which checks the processor first; on an older one it could stop with an illegal
// instruction.
__attribute__((target("arch=x86-64-v3"))) void rowsAvx2(const float* const* x, std::size_t C, const double* w,
                                                        std::size_t from, std::size_t to,
                                                        double* const* out) {
    rowsT<4>(x, C, w, from, to, out);
}
#endif

RowKernel rowKernel() {
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
    // The processor is checked once, on the first call, and later calls reuse the choice.
    static const RowKernel chosen = __builtin_cpu_supports("x86-64-v3") ? rowsAvx2 : rowsPlain;
    return chosen;
#else
    return rowsPlain;
#endif
}

}  // namespace

std::vector<std::int64_t> icaMostAffectedChannels(const ICADecomposition& d,
                                                  const std::set<std::int64_t>& ticked) {
    if (!d.hasValidMatrices()) return {};
    const std::size_t C = d.channelCount(), m = d.componentCount();
    // Indexes outside the components add nothing. If all the ticked ones are outside, the weights
    // stay equal and the first channels, at most four, are returned.
    std::vector<double> weight(C, 0.0);
    for (std::size_t c = 0; c < C; ++c)
        for (const auto k : ticked)
            if (k >= 0 && static_cast<std::size_t>(k) < m) {
                // Squared so that opposite signs can't cancel: mixing values of 0.5 and -0.5 add
                // up to 0.5, not 0.
                const double x = d.mixing[c][static_cast<std::size_t>(k)];
                weight[c] += x * x;
            }
    std::vector<std::int64_t> order(C);
    std::iota(order.begin(), order.end(), std::int64_t{0});
    // The strict comparison and the stable sort keep equal weights in channel order: weights 2, 5,
    // 5, 1, 0 give channels 1, 2, 0, 3.
    std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
        return weight[static_cast<std::size_t>(a)] > weight[static_cast<std::size_t>(b)];
    });
    order.resize(std::min<std::size_t>(C, 4));
    return order;
}

std::vector<ICABeforeAfterRow> icaBeforeAfterRows(const ICADecomposition& d,
                                                  const std::set<std::int64_t>& ticked,
                                                  const std::vector<std::vector<float>>& channels) {
    std::vector<ICABeforeAfterRow> rows;
    const std::size_t C = d.channelCount();
    // This has to come before channels[0] is read: C above 0 and a matching size guarantee that it
    // exists.
    if (ticked.empty() || C == 0 || channels.size() != C || !d.hasValidMatrices()) return rows;
    std::size_t L = channels[0].size();
    for (const auto& c : channels) L = std::min(L, c.size());
    if (L < 2) return rows;

    const auto chosen = icaMostAffectedChannels(d, ticked);
    // Read below as C rows of C weights. A cleaned channel is a weighted sum of all channels, so
    // every channel is needed even though at most four rows are shown.
    const auto p = icaCleaningMatrix(d, ticked);
    const std::size_t R = chosen.size();
    rows.resize(R);
    for (std::size_t r = 0; r < R; ++r) {
        const auto c = static_cast<std::size_t>(chosen[r]);
        rows[r].channel = chosen[r];
        rows[r].label = d.channelLabels[c];
        rows[r].before.assign(channels[c].begin(), channels[c].begin() + static_cast<std::ptrdiff_t>(L));
        // The kernel adds to its output, so the row has to start at zero.
        rows[r].after.assign(L, 0.0);
    }
    // The weights of the chosen rows, four rows always (the missing ones weigh nothing), and the
    // stretches split into pieces over the shared helper threads.
    std::vector<double> weights(4 * C, 0.0);
    for (std::size_t r = 0; r < R; ++r)
        for (std::size_t j = 0; j < C; ++j)
            weights[r * C + j] = p[static_cast<std::size_t>(chosen[r]) * C + j];
    std::vector<const float*> x(C);
    for (std::size_t j = 0; j < C; ++j) x[j] = channels[j].data();
    // The kernel writes four rows even when there are fewer than four channels. The missing ones
    // get their own stretches of L samples here: with two channels, spare holds 2 * L values, and
    // out[2] and out[3] point to its two halves.
    std::vector<double> spare(R < 4 ? L * (4 - R) : 0);
    std::array<double*, 4> out{};
    for (std::size_t r = 0; r < 4; ++r) out[r] = r < R ? rows[r].after.data() : spare.data() + (r - R) * L;
    // Pieces cover separate sample ranges, so threads that run them side by side don't write the
    // same element. For L = 5000 there are three: 0 to 2047, 2048 to 4095 and 4096 to 4999.
    constexpr std::size_t piece = 2048;
    const std::size_t pieces = (L + piece - 1) / piece;
    const auto kernel = rowKernel();
    const auto run = [&](std::size_t k, unsigned) {
        kernel(x.data(), C, weights.data(), k * piece, std::min(L, (k + 1) * piece), out.data());
    };
    // Below a few million multiply-adds the helpers' wake-up costs more than they save.
    if (pieces == 1 || 4 * C * L < 4'000'000)
        for (std::size_t k = 0; k < pieces; ++k) run(k, 0);
    else
        FramePool::shared().run(pieces, run);
    // Reads the finished rows, so all pieces must be done by now. Both traces share one bound:
    // peaks of 80 before and 30 after give 80, which keeps the reduction visible. The floor of
    // 1e-9 keeps the range from being empty when all samples are 0.
    for (auto& row : rows) {
        double peak = 0;
        for (const double v : row.before) peak = std::max(peak, std::fabs(v));
        for (const double v : row.after) peak = std::max(peak, std::fabs(v));
        row.bound = std::max(peak, 1e-9);
    }
    return rows;
}

std::string_view icaBeforeAfterWaitingText(const std::set<std::int64_t>& ticked) {
    return ticked.empty() ? "No component is ticked: nothing changes."
                          : "Reading the channels from the recording.";
}

}  // namespace nevo::prepare
