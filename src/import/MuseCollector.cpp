/*
 * Turns the row times of a recording, fed in one at a time, into an even sample grid with gaps,
 * placed markers and headband-off spans. Each row passes through unwrapTime, and each sample is
 * kept as a lag: its time since the first sample minus its index times the sample period. Late
 * delivery raises the lag only for a while, but lost samples raise it for good, so findGaps
 * compares lag minima before and after a position. finish() checks the rate, rebases the lags and
 * hands them to makeTiming; it empties the collector, so it comes last and once.
 */
#include "import/MuseCollector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include "base/Text.h"
#include "import/ImportText.h"

namespace nevo::CSVImport {

namespace {

// Lags per block; blockMinima and lagMinimum must use the same size.
constexpr std::int64_t kBlock = 64;

// Snaps a measured rate to a nominal one within 3 %: 250 / 256 is 0.977 and gives 256, while 200
// fits neither and gives nothing.
std::optional<double> museRate(double rate) {
    if (std::fabs(rate / 256 - 1) <= 0.03) return 256.0;
    if (std::fabs(rate / 220 - 1) <= 0.03) return 220.0;
    return std::nullopt;
}

}  // namespace

// ----- Collecting rows -----

double MuseCollector::unwrapTime(double time, std::optional<double> wrapPeriod, int decimals) {
    // A clock that restarts is continued by adding a period once the time falls back by more than
    // half of one. With a period of 86400, 0.1 after 86399.9 becomes 86400.1; a smaller step back
    // is left as it is. lastRawTime_ holds the continued time, not the cell's value.
    double offset = wrapOffset_;
    if (wrapPeriod && lastRawTime_ && time + offset < *lastRawTime_ - *wrapPeriod / 2) offset += *wrapPeriod;
    const double t = time + offset;
    // The negated comparison also rejects NaN here. The throw comes before the members are
    // updated, so a refused time leaves the clock state unchanged.
    if (firstAnyTime_ && !(std::fabs(t - *firstAnyTime_) <= longestSpanSeconds)) throw TimeOutOfRange();
    wrapOffset_ = offset;
    lastRawTime_ = t;
    fractionDigits_ = std::max(fractionDigits_, decimals);
    if (!firstAnyTime_) firstAnyTime_ = t;
    return t;
}

void MuseCollector::addMarker(std::string_view marker, double t) {
    if (!marker.empty()) markers_.push_back({sampleCount(), t, std::string(marker)});
}

void MuseCollector::addSample(int decimals, std::optional<double> wrapPeriod, HeadbandState headband,
                              std::string_view marker, double time) {
    const double t = unwrapTime(time, wrapPeriod, decimals);
    // Taken before this sample is stored, so it is the sample's own index; addMarker relies on the
    // same order.
    const std::int64_t index = sampleCount();
    // Missing rows are booked on the next real sample, so knownMissing_[i] is the number of rows
    // missing directly before sample i.
    if (pendingMissing_ > 0) {
        knownMissing_[index] = pendingMissing_;
        pendingMissing_ = 0;
    }
    addMarker(marker, t);
    if (headband != HeadbandState::unknown) {
        const bool on = headband == HeadbandState::on;
        // Only changes are stored, so entries alternate between on and off. An unknown state keeps
        // the last known one.
        if (!lastHeadband_ || *lastHeadband_ != on) {
            headbandChanges_.emplace_back(index, on);
            lastHeadband_ = on;
        }
    }
    if (lastTime_) {
        const double step = t - *lastTime_;
        // Steps backwards and pauses over a second stay out of the rate. Steps of 0 count, because
        // rows delivered in a burst may share one time and the rate is steps divided by seconds.
        if (step >= 0 && step <= 1) {
            ++steadySteps_;
            steadySeconds_ += step;
        }
    }
    lastTime_ = t;
    if (!firstTime_) firstTime_ = t;
    // Lags need a period, so raw times wait in buffered_ until 30 seconds or 20000 samples allow
    // an estimate.
    if (!period_) {
        buffered_.push_back(t);
        if (t - *firstTime_ >= 30 || buffered_.size() >= 20000) settlePeriod();
    } else {
        // lags_.size() is still this sample's index here. Lags stay small enough for a float,
        // whereas a plain time of 36000 s would be rounded to steps of about 4 ms, a whole sample
        // at 256 per second.
        lags_.push_back(static_cast<float>(t - *firstTime_ - *period_ * static_cast<double>(lags_.size())));
    }
}

void MuseCollector::addMissingRow(int decimals, std::optional<double> wrapPeriod, std::string_view marker,
                                  double time) {
    ++missingRows_;
    const double t = unwrapTime(time, wrapPeriod, decimals);
    // Missing rows before the first sample leave no gap, as the grid starts at that sample.
    if (sampleCount() > 0) ++pendingMissing_;
    addMarker(marker, t);
}

void MuseCollector::addOtherRow(int decimals, std::optional<double> wrapPeriod, std::string_view marker,
                                double time) {
    ++otherRows_;
    const double t = unwrapTime(time, wrapPeriod, decimals);
    addMarker(marker, t);
}

// Does nothing once the period is set, so finish can call it for recordings too short to have
// settled. A rate that fits no nominal one is used as measured and corrected in finish.
void MuseCollector::settlePeriod() {
    if (period_ || !firstTime_) return;
    double rate = steadySeconds_ > 0 ? static_cast<double>(steadySteps_) / steadySeconds_ : 256.0;
    if (const auto muse = museRate(rate)) rate = *muse;
    period_ = 1 / rate;
    lags_.reserve(lags_.size() + buffered_.size());
    for (std::size_t i = 0; i < buffered_.size(); ++i)
        lags_.push_back(static_cast<float>(buffered_[i] - *firstTime_ - static_cast<double>(i) * *period_));
    buffered_.clear();
    buffered_.shrink_to_fit();
}

// ----- Range minima -----

std::vector<float> blockMinima(const std::vector<float>& lags) {
    // Rounded up: 130 lags give 3 blocks, the last covering 2. Infinity is the neutral start for a
    // minimum.
    std::vector<float> blocks((lags.size() + kBlock - 1) / kBlock, std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < lags.size(); ++i) blocks[i / kBlock] = std::min(blocks[i / kBlock], lags[i]);
    return blocks;
}

// Minimum over [begin, end), using whole blocks where possible: for 60 to 200 it reads lags 60–63,
// blocks 1 and 2, then lags 192–199. An empty range gives infinity, so callers test for that
// first.
double lagMinimum(const std::vector<float>& lags, const std::vector<float>& blocks, std::int64_t begin,
                  std::int64_t end) {
    begin = std::max<std::int64_t>(begin, 0);
    end = std::min<std::int64_t>(end, static_cast<std::int64_t>(lags.size()));
    float best = std::numeric_limits<float>::infinity();
    std::int64_t i = begin;
    while (i < end && i % kBlock != 0) best = std::min(best, lags[static_cast<std::size_t>(i++)]);
    while (i + kBlock <= end) {
        best = std::min(best, blocks[static_cast<std::size_t>(i / kBlock)]);
        i += kBlock;
    }
    while (i < end) best = std::min(best, lags[static_cast<std::size_t>(i++)]);
    return best;
}

// Finds the last run starting at or before the sample. The runs must be sorted and not empty; a
// sample before the first run gets the first.
const Run& runContaining(const std::vector<Run>& runs, std::int64_t sample) {
    auto it = std::upper_bound(runs.begin(), runs.end(), sample,
                               [](std::int64_t s, const Run& r) { return s < r.firstSample; });
    return it == runs.begin() ? runs.front() : *std::prev(it);
}

// ----- Gaps -----

std::vector<std::pair<std::int64_t, std::int64_t>> findGaps(
    const std::vector<float>& lags, const std::vector<float>& blocks,
    const std::map<std::int64_t, std::int64_t>& knownMissing, double r, double threshold) {
    std::vector<std::pair<std::int64_t, std::int64_t>> gaps;
    const auto n = static_cast<std::int64_t>(lags.size());
    if (n < 3) return gaps;
    // Ten and five seconds in samples, 2560 and 1280 at 256 per second.
    const auto W = static_cast<std::int64_t>(std::floor(10 * r));
    const auto F = static_cast<std::int64_t>(std::floor(5 * r));
    // Recovers the time between samples i - 1 and i from their lags, so i must be at least 1.
    const auto step = [&](std::int64_t i) {
        return 1 / r + static_cast<double>(lags[static_cast<std::size_t>(i)]) -
               static_cast<double>(lags[static_cast<std::size_t>(i - 1)]);
    };

    // Candidates are places where a gap may start; breaks are those that also end the window of an
    // earlier candidate. Sets keep both sorted and free of duplicates for the searches below.
    std::set<std::int64_t> candidateSet;
    std::set<std::int64_t> breakSet;
    for (const auto& [k, count] : knownMissing)
        if (k > 0 && k < n) {
            candidateSet.insert(k);
            breakSet.insert(k);
        }
    for (std::int64_t i = 1; i < n; ++i) {
        const double s = step(i);
        if (s > threshold / 2) candidateSet.insert(i);
        if (s > 1) breakSet.insert(i);
    }
    const std::vector<std::int64_t> candidates(candidateSet.begin(), candidateSet.end());
    const std::vector<std::int64_t> breaks(breakSet.begin(), breakSet.end());

    std::int64_t lastGap = 0;
    struct Windows {
        double jump;
        bool empty;
        std::int64_t afterLength;
    };
    // Measures how much the lag rises for good at c. The minima stand for the least delayed
    // samples on each side: 0.01 before and 0.51 after give a jump of 0.5 s, 128 samples at 256
    // per second. The window before c stops at the last gap, whose rise would otherwise be counted
    // again.
    const auto windows = [&](std::int64_t c) {
        const auto next = std::upper_bound(breaks.begin(), breaks.end(), c);
        const std::int64_t nextBreak = next == breaks.end() ? n : *next;
        const std::int64_t beforeBegin = std::max(c - W, lastGap);
        const std::int64_t afterEnd = std::min(nextBreak, c + W);
        Windows w{0, beforeBegin >= c || c >= afterEnd, std::max<std::int64_t>(0, afterEnd - c)};
        if (!w.empty)
            w.jump = lagMinimum(lags, blocks, c, afterEnd) - lagMinimum(lags, blocks, beforeBegin, c);
        return w;
    };
    const auto isBreak = [&](std::int64_t i) { return std::binary_search(breaks.begin(), breaks.end(), i); };

    for (std::size_t ci = 0; ci < candidates.size(); ++ci) {
        const std::int64_t c = candidates[ci];
        const Windows w = windows(c);
        if (const auto known = knownMissing.find(c); known != knownMissing.end()) {
            const std::int64_t k = known->second;
            const double expected = static_cast<double>(k) / r;
            const double jump = w.empty ? expected : w.jump;
            std::int64_t lost = k;
            // The counted missing rows win unless the clock clearly disagrees. For 128 rows at 256
            // per second 0.5 s is expected: a jump of 0.45 keeps 128, while 0.1 is off by more
            // than 0.125 and gives floor(25.6) = 25.
            if (std::fabs(jump - expected) > std::max(0.25 * expected, threshold))
                lost = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(jump * r)));
            if (lost > 0) {
                gaps.emplace_back(c, lost);
                lastGap = c;
            }
            continue;
        }
        if (w.empty) continue;
        // A step over a second marks its own position, but it is a gap only if the lag stays up; a
        // pause followed by a catching-up burst leaves hardly any jump.
        if (step(c) > 1) {
            const auto lost = static_cast<std::int64_t>(std::floor(w.jump * r));
            if (w.jump > threshold && lost > 0) {
                gaps.emplace_back(c, lost);
                lastGap = c;
            }
            continue;
        }
        // With under five seconds of samples after it, a jump below one second may still be a
        // delay that has not been caught up.
        if (w.jump <= threshold || (w.jump < 1 && w.afterLength < F)) continue;
        // A burst of candidates within one second: one gap at the first position whose jump
        // already reaches the cluster's final jump.
        std::vector<std::pair<std::int64_t, double>> kept;
        std::size_t last = ci;
        for (std::size_t pi = ci; pi < candidates.size(); ++pi) {
            const std::int64_t p = candidates[pi];
            if (static_cast<double>(p) >= static_cast<double>(c) + r) break;
            // Known missing rows and long steps are handled as candidates of their own, so the
            // cluster ends before them.
            if (p != c && (knownMissing.count(p) > 0 || isBreak(p))) break;
            const Windows pw = windows(p);
            kept.emplace_back(p, pw.empty ? 0.0 : pw.jump);
            last = pi;
        }
        // Never empty, since c itself passes both checks. For jumps of 0.2, 0.5 and 0.5 the gap
        // goes to the second position.
        const double finalJump = kept.back().second;
        for (const auto& [p, jump] : kept)
            if (jump >= finalJump - 0.01) {
                const auto lost = static_cast<std::int64_t>(std::floor(jump * r));
                if (lost > 0) {
                    gaps.emplace_back(p, lost);
                    lastGap = p;
                }
                break;
            }
        // Skips the rest of the cluster so that its rise is not reported twice.
        ci = last;
    }
    return gaps;
}

// ----- Marker texts -----

MarkerText markerText(std::string_view cell) {
    using namespace importtext;
    // Splits the cell at slashes and drops empty pieces, so a leading slash doesn't matter:
    // "/Marker/1" becomes "Marker 1" and "/muse/elements/jaw_clench" becomes "Jaw clench (Muse)",
    // the only form flagged as a detection.
    const std::string trimmed = text::validUtf8(text::trimmedWhitespace(cell));
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= trimmed.size()) {
        const std::size_t slash = trimmed.find('/', start);
        const std::size_t end = slash == std::string::npos ? trimmed.size() : slash;
        if (end > start) parts.push_back(trimmed.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const auto underscores = [](std::string s) {
        std::replace(s.begin(), s.end(), '_', ' ');
        return s;
    };
    if (parts.size() == 2 && equalsIgnoringCase(parts[0], "marker")) return {"Marker " + parts[1], false};
    if (parts.size() >= 3 && equalsIgnoringCase(parts[1], "event")) {
        const std::string& third = parts[2];
        // Only the first word counts; whatever follows a space is dropped.
        const std::string word = lowercased(third.substr(0, third.find(' ')));
        if (word == "connected") return {"Headband connected", false};
        if (word == "disconnected") return {"Headband disconnected", false};
        return {"Headband " + underscores(word), false};
    }
    for (const std::string& p : parts)
        if (equalsIgnoringCase(p, "elements")) {
            const std::string name = underscores(parts.back());
            // Cuts a whole character, not a byte, so a first letter of several bytes stays intact
            // when upper-cased.
            const std::string first = prefixCharacters(name, 1);
            return {uppercased(first) + name.substr(first.size()) + " (Muse)", true};
        }
    if (trimmed.empty()) return {"Marker", false};
    return {prefixCharacters(trimmed, 120), false};
}

// ----- Finishing -----

namespace {

struct TimingInput {
    std::vector<float> lags;
    std::map<std::int64_t, std::int64_t> knownMissing;
    std::vector<std::tuple<std::int64_t, double, std::string>> markers;  // index, seconds after first, text
    std::vector<std::pair<std::int64_t, bool>> headbandChanges;
    double rate = 256;
    double resolution = 1;
};

}  // namespace

// Builds the grid from lags that already refer to in.rate. Needs at least one sample, since the
// marker clamp and the runs rely on it.
static MuseTiming makeTiming(const TimingInput& in, MuseTiming timing) {
    const std::vector<float>& lags = in.lags;
    const auto n = static_cast<std::int64_t>(lags.size());
    const double r = in.rate;
    const auto lag = [&](std::int64_t i) { return static_cast<double>(lags[static_cast<std::size_t>(i)]); };
    const auto step = [&](std::int64_t i) { return 1 / r + lag(i) - lag(i - 1); };

    // Jitter: the step that 99 % of undisturbed steps stay within, in 0.5 ms bins.
    std::vector<std::int64_t> histogram(2001, 0);
    std::int64_t counted = 0;
    for (std::int64_t i = 1; i < n; ++i) {
        if (in.knownMissing.count(i) > 0) continue;
        const double s = step(i);
        if (!(s >= 0 && s <= 1)) continue;
        // A step of 1/256 s falls into bin 7 and is reported as that bin's upper edge, 0.004 s.
        // The last bin takes a step of exactly one second.
        histogram[static_cast<std::size_t>(std::min<double>(std::floor(s / 0.0005), 2000))] += 1;
        ++counted;
    }
    timing.jitterSeconds = 0.0005;
    if (counted > 0) {
        std::int64_t running = 0;
        for (std::size_t b = 0; b < histogram.size(); ++b) {
            running += histogram[b];
            if (static_cast<double>(running) >= 0.99 * static_cast<double>(counted)) {
                timing.jitterSeconds = static_cast<double>(b + 1) * 0.0005;
                break;
            }
        }
    }
    timing.timestampResolution = in.resolution;
    // Coarse timestamps need a wider threshold: whole seconds give 2 s, while milliseconds with
    // little jitter give 0.03 s.
    const double threshold = std::max({0.03, timing.jitterSeconds / 2, 2 * in.resolution});
    timing.gapThresholdSeconds = threshold;

    const std::vector<float> blocks = blockMinima(lags);
    const auto found = findGaps(lags, blocks, in.knownMissing, r, threshold);

    // grid counts received and lost samples, h is the first sample of the current run. With 1000
    // samples and 128 lost before sample 400, the runs start at grid positions 0 and 528 and the
    // grid ends at 1128.
    std::int64_t grid = 0;
    std::int64_t h = 0;
    std::set<std::int64_t> gapStarts;
    for (const auto& [m, lost] : found) {
        timing.runs.push_back({h, m - h, grid});
        grid += m - h;
        timing.gaps.push_back({static_cast<double>(grid) / r, static_cast<double>(lost) / r});
        grid += lost;
        h = m;
        gapStarts.insert(m);
    }
    timing.runs.push_back({h, n - h, grid});
    const std::int64_t v = timing.runs.back().startSample + timing.runs.back().sampleCount;
    const double end = static_cast<double>(v) / r;
    const auto gridPosition = [&](std::int64_t sample) {
        const Run& run = runContaining(timing.runs, sample);
        return run.startSample + sample - run.firstSample;
    };

    const auto halfWindow = static_cast<std::int64_t>(std::floor(10 * r)) / 2;
    for (const auto& [index, seconds, text] : in.markers) {
        // A marker that came after the last sample carries the index n and is tied to the last
        // one.
        const std::int64_t E = std::clamp<std::int64_t>(index, 0, n - 1);
        const Run& run = runContaining(timing.runs, E);
        // Staying inside the run keeps the lag jump of a neighbouring gap out of the minimum.
        const std::int64_t lo = std::max(run.firstSample, E - halfWindow);
        const std::int64_t hi = std::min(run.firstSample + run.sampleCount, E + halfWindow + 1);
        const double J = lo < hi ? lagMinimum(lags, blocks, lo, hi) : lag(E);
        // Keeps the marker's distance from sample E, less the local lag J, and adds E's grid time.
        // At 256 per second, E = 512, J = 0.01 and a marker at 2.05 s give 2.04 s when no gap lies
        // before it.
        double at = seconds - static_cast<double>(E) / r - J +
                    static_cast<double>(run.startSample + E - run.firstSample) / r;
        at = std::clamp(at, 0.0, end);
        const MarkerText mt = markerText(text);
        timing.markers.push_back({at, mt.text, mt.isDetection});
    }
    // Stable, so markers at the same time keep their row order.
    std::stable_sort(timing.markers.begin(), timing.markers.end(),
                     [](const Marker& a, const Marker& b) { return a.seconds < b.seconds; });

    for (std::size_t i = 0; i < in.headbandChanges.size(); ++i) {
        const auto& [E, on] = in.headbandChanges[i];
        if (on) continue;
        const double start = static_cast<double>(gridPosition(E)) / r;
        // Without a later "on" the span lasts to the end of the grid.
        double stop = end;
        for (std::size_t j = i + 1; j < in.headbandChanges.size(); ++j)
            if (in.headbandChanges[j].second) {
                stop = static_cast<double>(gridPosition(in.headbandChanges[j].first)) / r;
                break;
            }
        if (stop - start > 0) timing.headbandOff.push_back({start, stop - start});
    }

    timing.largestPauseSeconds = 0;
    for (std::int64_t i = 1; i < n; ++i)
        if (gapStarts.count(i) == 0)
            timing.largestPauseSeconds = std::max(timing.largestPauseSeconds, step(i));

    const auto tenSeconds = static_cast<std::int64_t>(std::floor(10 * r));
    const Run& first = timing.runs.front();
    const Run& lastRun = timing.runs.back();
    const std::int64_t lastEnd = lastRun.firstSample + lastRun.sampleCount;
    const double lastMin =
        lagMinimum(lags, blocks, std::max(lastRun.firstSample, lastEnd - tenSeconds), lastEnd);
    const double firstMin =
        lagMinimum(lags, blocks, first.firstSample,
                   std::min(first.firstSample + first.sampleCount, first.firstSample + tenSeconds));
    double gapTotal = 0;
    for (const Gap& g : timing.gaps) gapTotal += g.durationSeconds;
    // What remains of the lag's rise after the gaps is the recording clock's drift against the
    // nominal rate: minima of 0.002 and 0.752 with 0.5 s of gaps leave 0.25 s.
    timing.clockOffsetSeconds = lastMin - firstMin - gapTotal;
    return timing;
}

MuseTiming MuseCollector::finish() {
    const std::int64_t n = sampleCount();
    if (n < 2 || !firstTime_ || !lastTime_) throw ImportError(ImportError::Code::notEnoughSamples);
    const double overall =
        *lastTime_ > *firstTime_ ? static_cast<double>(n - 1) / (*lastTime_ - *firstTime_) : 0;
    // Fewer than ten steady steps are too few for a rate, so the average over the whole span is
    // used.
    const double steady = steadySteps_ >= 10 && steadySeconds_ > 0
                              ? static_cast<double>(steadySteps_) / steadySeconds_
                              : overall;
    if (steady < 20 && overall > 0) throw ImportError::averagedRows(1 / overall);
    // Reached with a rate of 0 when all samples share one time.
    if (!(steady > 0)) throw ImportError(ImportError::Code::notEnoughSamples);
    const auto nominal = museRate(steady);
    if (!nominal) throw NotAMuseRate(steady);

    // Moves times still waiting in buffered_ into lags_ and guarantees that period_ is set for the
    // lines below.
    settlePeriod();
    const double nominalPeriod = 1 / *nominal;
    // The period was settled from the beginning alone. Settled at 1/240 instead of 1/256, sample
    // 10000 would be off by 2.6 s, so each lag is shifted by the period difference times its
    // index.
    if (*period_ != nominalPeriod) {
        const double drift = *period_ - nominalPeriod;
        for (std::size_t i = 0; i < lags_.size(); ++i)
            lags_[i] = static_cast<float>(static_cast<double>(lags_[i]) + drift * static_cast<double>(i));
        period_ = nominalPeriod;
    }

    TimingInput in;
    in.lags = std::move(lags_);
    in.knownMissing = std::move(knownMissing_);
    in.headbandChanges = std::move(headbandChanges_);
    lags_.clear();
    in.rate = *nominal;
    // Three decimals give 0.001 s, none give 1 s.
    in.resolution = std::pow(10.0, -fractionDigits_);
    // Made relative to the first sample, like the lags; a marker before it turns negative and is
    // clamped to 0 later.
    for (const RawMarker& m : markers_) in.markers.emplace_back(m.index, m.time - *firstTime_, m.text);

    MuseTiming timing;
    timing.sampleCount = n;
    timing.otherRows = otherRows_;
    timing.missingRows = missingRows_;
    timing.sampleRate = *nominal;
    timing.measuredRate = steady;
    return makeTiming(in, std::move(timing));
}

}  // namespace nevo::CSVImport
