/*
 * Works out how the electrodes on the map are coloured: which choice applies, which electrodes are
 * marked bad, and the measured values with their fills, labels and scalp picture. A caller builds
 * an ElectrodeMapColourKey and passes it to refresh, which does nothing for an unchanged key and
 * otherwise cancels the running task and starts a new one. The task works on its own copy of the
 * inputs, and its completion stores the result and scalp picture before calling onChange. The fill
 * and label functions then turn such a result into entries by electrode id.
 */
#include "viewer/panels/ElectrodeMapColouring.h"

#include <algorithm>
#include <cmath>

#include "electrodes/ElectrodeLabels.h"
#include "model/quality/ChannelReviews.h"
#include "viewer/ViewerBadMarks.h"

namespace nevo {

// badScore is a measure too, but it is exempt from the need for window traces in
// effectiveColourChoice and from loading channels in refresh.
bool isWindowMeasure(ElectrodeColourChoice choice) {
    return isElectrodeColourMeasure(choice) && choice != ElectrodeColourChoice::badScore;
}

ElectrodeColourChoice effectiveColourChoice(const ElectrodeMapColourSettings& settings,
                                            bool hasWindowTraces) {
    ElectrodeColourChoice choice = ElectrodeColourChoice::regions;
    // A stored value that is not recognised counts as regions, so it still becomes plain below
    // when regions are switched off.
    if (!fromRaw(settings.colourValue, choice)) choice = ElectrodeColourChoice::regions;
    if (choice == ElectrodeColourChoice::regions && !settings.showsRegions)
        return ElectrodeColourChoice::plain;
    // Without traces a window measure has nothing to measure. This returns regions without looking
    // at showsRegions, which setColourChoice has set to true for every measure.
    if (isWindowMeasure(choice) && !hasWindowTraces) return ElectrodeColourChoice::regions;
    return choice;
}

// Both fields are written together because effectiveColourChoice reads them as a pair: regions
// with showsRegions false would come back as plain.
void setColourChoice(ElectrodeMapColourSettings& settings, ElectrodeColourChoice choice) {
    settings.colourValue = std::string(toRaw(choice));
    settings.showsRegions = choice != ElectrodeColourChoice::plain;
}

std::pair<double, double> colourWindow(const std::vector<SignalTrace>& traces, double windowStart,
                                       double windowDuration) {
    // Derived traces and traces without samples are passed over; the first one left decides the
    // window for all.
    const auto first = std::find_if(traces.begin(), traces.end(), [](const SignalTrace& t) {
        return !t.derivedChannelID && !t.samples.empty();
    });
    if (first == traces.end() || !(first->sampleRate > 0)) return {windowStart, windowDuration};
    const double start = first->requestedStartTime.value_or(first->startTime);
    // Requested times win over what was loaded. Without them, 2560 samples at 256 per second from
    // 30 s end at 40 s, giving a start of 30 and a duration of 10.
    const double end = first->requestedEndTime.value_or(
        first->startTime + static_cast<double>(first->samples.size()) / first->sampleRate);
    return {start, std::max(end - start, 0.0)};
}

namespace {
// NaN never equals itself, so with a plain comparison a key holding a NaN time would differ from
// its own copy and every refresh would start the work again.
bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
}  // namespace

bool ElectrodeMapColourKey::operator==(const ElectrodeMapColourKey& o) const {
    const bool startsAlike = tracesStart.has_value() == o.tracesStart.has_value() &&
                             (!tracesStart || same(*tracesStart, *o.tracesStart));
    // Written out by hand because of the NaN rule, so a new field of the key must be added here,
    // or a change in it will not trigger a refresh.
    return choice == o.choice && relative == o.relative && scalp == o.scalp && same(start, o.start) &&
           same(duration, o.duration) && traceIDs == o.traceIDs && sampleCounts == o.sampleCounts &&
           startsAlike && bad == o.bad && projected == o.projected && layout == o.layout;
}

// projected and layout are not set here; a caller for whom they matter sets them on the returned
// key.
ElectrodeMapColourKey ElectrodeMapColourKey::make(const ElectrodeMapColourSettings& settings,
                                                  const std::vector<SignalTrace>& windowTraces,
                                                  double windowStart, double windowDuration,
                                                  const std::set<std::string>& badElectrodeIDs) {
    ElectrodeMapColourKey key;
    key.choice = effectiveColourChoice(settings, !windowTraces.empty());
    key.relative = settings.relativePower;
    key.scalp = settings.fillsScalp;
    key.start = windowStart;
    key.duration = windowDuration;
    // Trace ids, sample counts and the first trace's start stand in for the samples, which keeps
    // the comparison cheap. The order of the traces counts.
    for (const auto& t : windowTraces) {
        key.traceIDs.push_back(t.id());
        key.sampleCounts.push_back(static_cast<std::int64_t>(t.samples.size()));
    }
    if (!windowTraces.empty())
        key.tracesStart = windowTraces.front().requestedStartTime.value_or(windowTraces.front().startTime);
    key.bad.assign(badElectrodeIDs.begin(), badElectrodeIDs.end());
    return key;
}

MarkedElectrodes markedElectrodes(const ElectrodeMap& map, const Recording& recording,
                                  const std::optional<RecordingBadChannelReview>& review) {
    std::map<std::int64_t, std::string> labels;
    for (const auto& c : recording.channels) labels[c.index] = c.label;
    const auto marks = badChannelMarksByChannel(review, labels);
    MarkedElectrodes out;
    if (marks.empty()) return out;
    // An electrode is marked in either of two ways: its name matches a marked channel's label in
    // canonical form, or one of its channel labels equals a marked label exactly. The kinds are
    // looked up separately, so an electrode with several channels can be in both sets.
    auto ids = [&](ViewerBadChannelMark::Kind kind) {
        std::set<std::string> marked;
        std::set<std::string> canonical;
        const auto list = badChannelMarkList(marks, kind, labels);
        for (const auto& label : list) canonical.insert(canonicalElectrodeLabel(label));
        const std::set<std::string> channels(list.begin(), list.end());
        for (const auto& e : map.electrodes) {
            const bool byChannel = std::any_of(e.channelLabels.begin(), e.channelLabels.end(),
                                               [&](const auto& l) { return channels.count(l); });
            if (canonical.count(canonicalElectrodeLabel(e.name)) || byChannel) marked.insert(e.id);
        }
        return marked;
    };
    out.bad = ids(ViewerBadChannelMark::Kind::bad);
    out.suggested = ids(ViewerBadChannelMark::Kind::suggested);
    return out;
}

namespace {
// The first of the electrode's channel labels that has a value decides. The pointer leads into
// result.values, so it must not outlive the result.
const double* electrodeValue(const ElectrodeMap::Electrode& e, const ElectrodeColourResult& result) {
    for (const auto& label : e.channelLabels) {
        const auto it = result.values.find(label);
        if (it != result.values.end()) return &it->second;
    }
    return nullptr;
}
}  // namespace

std::map<std::string, DynamicColour> electrodeMeasureFills(
    const ElectrodeMap& map, const std::optional<ElectrodeColourResult>& result) {
    std::map<std::string, DynamicColour> fills;
    if (!result) return fills;
    for (const auto& e : map.electrodes) {
        const double* value = electrodeValue(e, *result);
        // Electrodes without a value get no entry. If an id occurs twice, the first electrode with
        // a value keeps it, as emplace does for the labels below.
        if (!value || fills.count(e.id)) continue;
        // Without a range a value cannot be placed on the colour scale, so a fixed fill marks it
        // as measured.
        if (!result->range) {
            fills[e.id] = kElectrodeNoRangeFill;
        } else {
            const auto colour = scalpMapColour(ScalpMapColourScale::power, result->range->fraction(*value));
            fills[e.id] = {colour, colour};
        }
    }
    return fills;
}

std::map<std::string, std::string> electrodeMeasureLabels(
    const ElectrodeMap& map, const std::optional<ElectrodeColourResult>& result) {
    std::map<std::string, std::string> labels;
    if (!result) return labels;
    for (const auto& e : map.electrodes)
        if (const double* value = electrodeValue(e, *result))
            labels.emplace(e.id, scalpScaleText(*value) + " " + result->unit);
    return labels;
}

std::shared_ptr<ElectrodeMapColouring> ElectrodeMapColouring::make(std::shared_ptr<Executor> executor,
                                                                   ElectrodeMapColouringEngines engines,
                                                                   std::function<void()> onChange) {
    // The object has to be owned by a shared_ptr, because refresh hands weak_from_this to its task
    // and that would be empty otherwise.
    return std::shared_ptr<ElectrodeMapColouring>(
        new ElectrodeMapColouring(std::move(executor), std::move(engines), std::move(onChange)));
}

ElectrodeMapColouring::ElectrodeMapColouring(std::shared_ptr<Executor> executor,
                                             ElectrodeMapColouringEngines engines,
                                             std::function<void()> onChange)
    : executor_(std::move(executor)), engines_(std::move(engines)), onChange_(std::move(onChange)) {}

ElectrodeMapColouring::~ElectrodeMapColouring() {
    if (task_) task_->cancel();
}

void ElectrodeMapColouring::refresh(const ElectrodeMapColourKey& key,
                                    const std::function<ElectrodeMapColourRequest()>& request) {
    if (key_ && *key_ == key) return;
    // Stored before the work is done, so further calls with the same key leave the running task
    // alone.
    key_ = key;
    if (task_) task_->cancel();
    task_.reset();
    // Choices that measure nothing need no task: the old result goes at once, and onChange is
    // called only if there was something to remove. For a measure the old result stays until the
    // new one arrives.
    if (!isElectrodeColourMeasure(key.choice)) {
        const bool changed = result_ || scalp_;
        result_.reset();
        scalp_.reset();
        if (changed && onChange_) onChange_();
        return;
    }
    const auto task = std::make_shared<BackgroundTask>();
    // Set before start, so that even a completion that runs at once finds its task to be the
    // current one.
    task_ = task;
    // request() is called here, before the work starts and only for a changed key, so unchanged
    // refreshes never pay for collecting the inputs. The work captures engines and input by value
    // and does not touch this object.
    task->start<Outcome>(
        executor_, weak_from_this(),
        [engines = engines_, input = request()](const CancellationToken& cancel) {
            // During quick changes, such as scrolling, each refresh cancels the one before it, and
            // this pause lets that happen before the costly part begins.
            if (engines.wait) engines.wait(kElectrodeMapColourPauseSeconds, cancel);
            cancel.throwIfCancelled();
            const auto& key = input.key;
            const auto [start, duration] =
                colourWindow(input.windowTraces, input.windowStart, input.windowDuration);
            std::vector<SignalTrace> own;
            const std::vector<SignalTrace>* traces = &input.windowTraces;
            const bool anyPlain = std::any_of(input.windowTraces.begin(), input.windowTraces.end(),
                                              [](const SignalTrace& t) { return !t.derivedChannelID; });
            // When all the window traces are derived, or there are none, the plain channels are
            // loaded instead. colourWindow has then returned windowStart and windowDuration
            // unchanged, the same stretch that is loaded here, so start and duration still fit.
            if (isWindowMeasure(key.choice) && !anyPlain && engines.loadOwnChannels) {
                own = engines.loadOwnChannels(input.windowStart, input.windowDuration, cancel);
                cancel.throwIfCancelled();
                // own is declared outside this block because the pointer is used after it.
                traces = &own;
            }
            Outcome out;
            out.result = ElectrodeColourResult::from(ElectrodeColourResult::measure(
                key.choice, key.relative, *traces, input.scan, start, duration));
            cancel.throwIfCancelled();
            // The picture needs projected positions, at least one value and a range for its
            // colours.
            if (key.scalp && input.isProjected && out.result && !out.result->values.empty() &&
                out.result->range) {
                std::vector<std::string> labels;
                std::vector<double> values;
                for (const auto& [label, value] : out.result->values) {
                    // Bad channels are left out of the scalp picture only; their values stay in
                    // the result, so their electrodes still get a fill and a label.
                    if (input.badChannelLabels.count(label)) continue;
                    labels.push_back(label);
                    values.push_back(value);
                }
                // The range and colour scale are those used by electrodeMeasureFills, so picture
                // and electrodes can be read against each other.
                out.scalp = ScalpMapPicture::make(labels, values, input.layout, *out.result->range,
                                                  ScalpMapColourScale::power);
            }
            return out;
        },
        [this, task](TaskOutcome<Outcome> outcome) {
            // A later refresh has replaced or dropped this task, so its outcome must not overwrite
            // newer state.
            if (task_ != task) return;
            task_.reset();
            // A stopped run, or one without a result, leaves the previous result and picture in
            // place and does not call onChange.
            if (outcome.stopped() || !outcome.result) return;
            result_ = std::move(outcome.result->result);
            scalp_ = std::move(outcome.result->scalp);
            if (onChange_) onChange_();
        });
}

}  // namespace nevo
