/*
 * Turns the traces of an export window into a contract stating, channel by channel, which samples
 * are carried, or throws at the first refusal without returning a partial one. The build checks
 * the window, takes its first trace as the reference and passes each trace on with one shared set
 * of identities, so duplicates and departures from the reference's rate, length or start are both
 * caught. The field tables near the end serve writing and reading alike, so a key has the same
 * name in both directions.
 */
#include "export/engine/HandoffSignalContract.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/json/JsonFields.h"
#include "export/engine/ResearchHandoffErrors.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

std::string handoffChannelIdentity(const SignalTrace& trace) {
    return trace.derivedChannelID ? *trace.derivedChannelID : "channel-" + std::to_string(trace.channelIndex);
}

// The spacing grows with the magnitude: about 2.2e-16 at 1 and about 1.1e-13 at 1000.
double floatingSpacing(double x) {
    const double a = std::fabs(x);
    return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

namespace {

// The tolerance follows the size of the times, so it absorbs the rounding of the division but not
// a wrong index. At 256 Hz and a start of 1000 s it is about 9e-13 s, while an index off by one is
// 0.0039 s away.
bool onNativeGrid(std::int64_t index, double rate, double start) {
    const double atIndex = static_cast<double>(index) / rate;
    return std::fabs(atIndex - start) <= 8 * std::max(floatingSpacing(start), floatingSpacing(atIndex));
}

}  // namespace

HandoffSignalContract::Channel HandoffSignalContract::makeChannel(const SignalTrace& trace,
                                                                  std::int64_t bundleOrder,
                                                                  const SignalTrace& reference,
                                                                  std::set<std::string>& usedIdentities,
                                                                  const CancellationToken& cancel) {
    cancel.throwIfCancelled();
    const std::string identity = handoffChannelIdentity(trace);
    // The insertion both tests and records the identity, so the same set has to be passed for all
    // channels of a window.
    if (!usedIdentities.insert(identity).second)
        throw HandoffContractError("Duplicate stable channel identity " + identity + ".");
    const std::string& label = trace.label;
    // A list with a single piece has no gap and passes as continuous.
    if (trace.pieces && trace.pieces->size() > 1)
        throw HandoffContractError(
            "Channel " + label +
            ": the range crosses a gap of the recording (EDF+D / BDF+D). A Research Handoff "
            "uses one continuous segment; choose a range inside one segment.");
    // Rate and count must match exactly; only the start has a tolerance. The negated comparison
    // also refuses a NaN difference, which a plain ">=" would let through. The rate is not tested
    // for being finite and positive here: build has established that for the reference, and
    // equality carries it over to this trace.
    if (trace.sampleRate != reference.sampleRate || trace.samples.size() != reference.samples.size() ||
        !(std::fabs(trace.startTime - reference.startTime) < 1e-10))
        throw HandoffContractError(
            "Channel " + label +
            ": common sample rate, sample count and sample origin are required; no truncation "
            "or padding is permitted.");
    const std::optional<double> microvolts = microvoltScale(trace.unit);
    const bool finiteSamples =
        std::all_of(trace.samples.begin(), trace.samples.end(), [](double v) { return std::isfinite(v); });
    if (!std::isfinite(trace.startTime) || !finiteSamples || !microvolts)
        throw HandoffContractError(
            "Channel " + label +
            ": quantitative Handoff requires finite samples and a known voltage unit; received '" +
            trace.unit + "'.");
    // The unit's scale is in microvolts, so a scale of 1000 becomes a factor of 0.001 to volts.
    const double scaleToVolts = *microvolts * 1e-6;
    const double rate = trace.sampleRate;
    const double origin = std::round(rate * trace.startTime);
    const double count = static_cast<double>(trace.samples.size());
    // The end is one sample period after the last sample: 2560 samples at 256 Hz from 10 s end at
    // 20 s, while the last one lies at about 19.996 s.
    const double exclusiveEnd = trace.startTime + count / rate;
    // A finite sample can still overflow when converted: 1e306 with a factor of 1 is finite in
    // volts but not once multiplied by 1e6 for microvolts.
    const bool convertible = std::all_of(trace.samples.begin(), trace.samples.end(),
                                         [&](double v) { return std::isfinite(v * scaleToVolts * 1e6); });
    // The upper bound is 2^63, the first double too large for a 64-bit index, so the cast below
    // stays defined. These limits hold even when the trace brings its own first index.
    if (!(origin >= 0) || !(origin < 9223372036854775808.0) || !std::isfinite(exclusiveEnd) || !convertible)
        throw HandoffContractError(
            "Channel " + label +
            ": sample origin or common-unit conversion exceeds the supported finite range.");
    // An index carried by the trace takes precedence over the one rounded from its start time, and
    // either must agree with that time. At 256 Hz a start of 10.001 s rounds to index 2560, which
    // lies at 10 s, so without a carried index the trace is refused.
    const std::int64_t firstIndex =
        trace.firstSampleIndex ? *trace.firstSampleIndex : static_cast<std::int64_t>(origin);
    if (firstIndex < 0 || !onNativeGrid(firstIndex, rate, trace.startTime))
        throw HandoffContractError(
            "Channel " + label +
            ": first sample index disagrees with the native sample grid. Viewer display "
            "downsampling is not a formal Handoff source.");
    Channel channel;
    channel.id = identity;
    channel.label = label;
    channel.originalIndex = trace.channelIndex;
    channel.bundleOrder = bundleOrder;
    channel.sampleRateHz = rate;
    channel.sampleCount = static_cast<std::int64_t>(trace.samples.size());
    channel.firstSampleIndex = firstIndex;
    channel.firstSampleTimeSeconds = trace.startTime;
    channel.exclusiveEndSeconds = exclusiveEnd;
    channel.edfTimeOriginSeconds = trace.edfTimeOriginSeconds;
    channel.unit = trace.unit;
    channel.originalUnit = trace.originalUnit ? *trace.originalUnit : trace.unit;
    channel.scaleToVolts = scaleToVolts;
    return channel;
}

HandoffSignalContract HandoffSignalContract::build(const ExportWindowContext& window,
                                                   const CancellationToken& cancel) {
    // Only the first trace is examined here; the others are held to it in makeChannel. Writing the
    // rate test as a negated ">" keeps zero and negative rates out of the later divisions.
    if (window.traces.empty() || !std::isfinite(window.traces.front().sampleRate) ||
        !(window.traces.front().sampleRate > 0) || window.traces.front().samples.empty())
        throw ResearchHandoffBundleError::missingSignalWindow();
    const double start = window.startTime;
    const double duration = window.duration;
    // The sum is tested as well because two finite values can add up to infinity. The requested
    // range is stored as asked, separately from the sample span that each channel records.
    if (!std::isfinite(start) || !std::isfinite(duration) || !(duration > 0) ||
        !std::isfinite(start + duration))
        throw HandoffContractError("Requested Handoff range is invalid.");
    HandoffSignalContract contract;
    contract.requestedStartSeconds = start;
    contract.requestedEndSeconds = start + duration;
    std::set<std::string> used;
    const SignalTrace& reference = window.traces.front();
    for (std::size_t i = 0; i < window.traces.size(); ++i)
        contract.channels.push_back(
            makeChannel(window.traces[i], static_cast<std::int64_t>(i), reference, used, cancel));
    return contract;
}

namespace {

using Channel = HandoffSignalContract::Channel;
// The strings are the keys in the file and are independent of the member names, so a member can be
// renamed without changing the format. The EDF time origin is the one key that may be absent.
constexpr auto kChannelFields = json::fields(
    json::required("id", &Channel::id), json::required("label", &Channel::label),
    json::required("originalIndex", &Channel::originalIndex),
    json::required("bundleOrder", &Channel::bundleOrder),
    json::required("sampleRateHz", &Channel::sampleRateHz),
    json::required("sampleCount", &Channel::sampleCount),
    json::required("firstSampleIndex", &Channel::firstSampleIndex),
    json::required("firstSampleTimeSeconds", &Channel::firstSampleTimeSeconds),
    json::required("exclusiveEndSeconds", &Channel::exclusiveEndSeconds),
    json::optional("edfTimeOriginSeconds", &Channel::edfTimeOriginSeconds),
    json::required("unit", &Channel::unit), json::required("originalUnit", &Channel::originalUnit),
    json::required("scaleToVolts", &Channel::scaleToVolts));

constexpr auto kContractFields =
    json::fields(json::required("schemaVersion", &HandoffSignalContract::schemaVersion),
                 json::required("algorithmVersion", &HandoffSignalContract::algorithmVersion),
                 json::required("requestedStartSeconds", &HandoffSignalContract::requestedStartSeconds),
                 json::required("requestedEndSeconds", &HandoffSignalContract::requestedEndSeconds),
                 json::required("boundaryRule", &HandoffSignalContract::boundaryRule),
                 json::required("eventPolicy", &HandoffSignalContract::eventPolicy),
                 json::required("channels", &HandoffSignalContract::channels));

}  // namespace

void toJson(json::Json& out, const HandoffSignalContract::Channel& value) {
    out = json::writeFields(value, kChannelFields);
}
void fromJson(const json::Json& in, HandoffSignalContract::Channel& value) {
    json::readFields(in, value, kChannelFields);
}
void toJson(json::Json& out, const HandoffSignalContract& value) {
    out = json::writeFields(value, kContractFields);
}
void fromJson(const json::Json& in, HandoffSignalContract& value) {
    json::readFields(in, value, kContractFields);
}

}  // namespace nevo
