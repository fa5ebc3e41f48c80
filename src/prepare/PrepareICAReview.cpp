// The ICA steps and the component review as numbers and states.

#include "prepare/PrepareICAReview.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "preprocessing/ICARemoval.h"

namespace nevo::prepare {

// ---- bad-stretch timeline ---------------------------------------------------------------------

std::vector<ICATimelineMark> badStretchTimelineMarks(const std::vector<BadStretch>& stretches, double start,
                                                     double duration, double trackWidth) {
    const double d = duration <= 0.000000001 ? 0.000000001 : duration;
    const double W = std::max(trackWidth, 0.0);
    std::vector<ICATimelineMark> marks;
    marks.reserve(stretches.size());
    for (const auto& s : stretches) {
        double x = (s.start - start) / d * W;
        if (!(x > 0)) x = 0;
        if (x > W - 3) x = std::max(W - 3, 0.0);
        double w = std::max(s.duration / d * W, 3.0);
        if (!(w <= W - x)) w = W - x;
        marks.push_back({x, w});
    }
    return marks;
}

// ---- step cards -------------------------------------------------------------------------------

ICAStepCardState badStretchStepState(const BadStretchStepInputs& in) {
    ICAStepCardState s;
    s.titleBesideStatus = in.line.has_value();
    s.statusLine = in.runningLine ? *in.runningLine : in.line ? *in.line : "Not looked for yet.";
    s.buttonTitle = in.line ? "Find Again" : "Find Bad Stretches";
    s.buttonProminent = !in.line;
    s.buttonEnabled = !in.isRunning && !in.waitingFor;
    s.waitingLine = in.waitingFor;
    s.showsTimeline = in.line && in.stretchCount > 0;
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
    if (in.fitLine && !in.runningLine) s.notes = in.notes;
    return s;
}

bool allStretchesExcluded(const std::vector<BadStretch>& stretches,
                          const std::vector<std::pair<double, double>>& windows) {
    if (stretches.empty()) return false;
    constexpr double tolerance = 0.000001;
    return std::all_of(stretches.begin(), stretches.end(), [&](const BadStretch& s) {
        return std::any_of(windows.begin(), windows.end(), [&](const auto& w) {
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

double icaDetailHeadSize(ICADetailTier tier) { return tier == ICADetailTier::wide ? 150 : 132; }

ICAReviewLayout icaReviewLayout(double pageWidth, bool showsGrid) {
    ICAReviewLayout l;
    if (pageWidth > 0) {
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
    return w / std::max(1.0, std::floor((w + 8) / 120));
}

std::int64_t icaClampedSelection(std::int64_t selected, std::size_t componentCount) {
    if (componentCount == 0) return 0;
    return std::clamp<std::int64_t>(selected, 0, static_cast<std::int64_t>(componentCount) - 1);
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
            if (!any) lo = hi = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            any = true;
        }
        if (!any) lo = 0, hi = 1;
    }
    const double span = hi > lo ? hi - lo : 1;
    const auto y = [&](double v) { return h - (v - lo) / span * h; };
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
                if (std::isfinite(largest)) put(x, largest), put(x, smallest);
                stroke = nullptr;
                put(x, last);
                continue;
            }
            put(x, first);
            put(x, largest);
            put(x, smallest);
            put(x, last);
        }
    } else {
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
    if (!(limit >= 0)) return 0;
    return limit >= static_cast<double>(count) ? count : static_cast<std::size_t>(limit);
}

// ---- before/after rows ------------------------------------------------------------------------

std::vector<std::int64_t> icaMostAffectedChannels(const ICADecomposition& d, const std::set<std::int64_t>& ticked) {
    if (!d.hasValidMatrices()) return {};
    const std::size_t C = d.channelCount(), m = d.componentCount();
    std::vector<double> weight(C, 0.0);
    for (std::size_t c = 0; c < C; ++c)
        for (const auto k : ticked)
            if (k >= 0 && static_cast<std::size_t>(k) < m) {
                const double x = d.mixing[c][static_cast<std::size_t>(k)];
                weight[c] += x * x;
            }
    std::vector<std::int64_t> order(C);
    std::iota(order.begin(), order.end(), std::int64_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
        return weight[static_cast<std::size_t>(a)] > weight[static_cast<std::size_t>(b)];
    });
    order.resize(std::min<std::size_t>(C, 4));
    return order;
}

std::vector<ICABeforeAfterRow> icaBeforeAfterRows(const ICADecomposition& d, const std::set<std::int64_t>& ticked,
                                                  const std::vector<std::vector<float>>& channels) {
    std::vector<ICABeforeAfterRow> rows;
    const std::size_t C = d.channelCount();
    if (ticked.empty() || C == 0 || channels.size() != C || !d.hasValidMatrices()) return rows;
    std::size_t L = channels[0].size();
    for (const auto& c : channels) L = std::min(L, c.size());
    if (L < 2) return rows;

    const auto chosen = icaMostAffectedChannels(d, ticked);
    const auto p = icaCleaningMatrix(d, ticked);
    const std::size_t R = chosen.size();
    rows.resize(R);
    for (std::size_t r = 0; r < R; ++r) {
        const auto c = static_cast<std::size_t>(chosen[r]);
        rows[r].channel = chosen[r];
        rows[r].label = d.channelLabels[c];
        rows[r].before.assign(channels[c].begin(), channels[c].begin() + static_cast<std::ptrdiff_t>(L));
        rows[r].after.assign(L, 0.0);
    }
    // Blocks of samples keep the (at most four) accumulating rows in the first-level cache while
    // every channel's stretch streams past once.
    constexpr std::size_t block = 1024;
    for (std::size_t from = 0; from < L; from += block) {
        const std::size_t to = std::min(L, from + block);
        for (std::size_t j = 0; j < C; ++j) {
            const float* x = channels[j].data();
            for (std::size_t r = 0; r < R; ++r) {
                const double w = p[static_cast<std::size_t>(chosen[r]) * C + j];
                if (w == 0) continue;
                double* out = rows[r].after.data();
                for (std::size_t i = from; i < to; ++i) out[i] += w * static_cast<double>(x[i]);
            }
        }
    }
    for (auto& row : rows) {
        double peak = 0;
        for (const double v : row.before) peak = std::max(peak, std::fabs(v));
        for (const double v : row.after) peak = std::max(peak, std::fabs(v));
        row.bound = std::max(peak, 1e-9);
    }
    return rows;
}

std::string_view icaBeforeAfterWaitingText(const std::set<std::int64_t>& ticked) {
    return ticked.empty() ? "No component is ticked: nothing changes." : "Reading the channels from the recording.";
}

}  // namespace nevo::prepare
