#pragma once

// The sample contract of a Research Handoff (metadata/signal-contract.json): exactly which
// samples the folder carries, channel by channel, and the refusals of every window that could not
// be loaded downstream without truncation, padding, resampling or guessing of units. Built once,
// before any file of the handoff exists.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "base/Errors.h"
#include "base/json/JsonFwd.h"
#include "model/research/ExportWindowContext.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// A window the contract refuses; what() is the message shown to the user as it stands.
class HandoffContractError : public UserFacingError {
public:
    enum class Code { invalid };
    explicit HandoffContractError(const std::string& message) : UserFacingError(message) {}
    Code code() const { return Code::invalid; }
};

struct HandoffSignalContract {
    static constexpr std::string_view kSchemaVersion = "2.0";
    static constexpr std::string_view kAlgorithmVersion = "handoff-sample-contract/2";
    static constexpr std::string_view kBoundaryRule =
        "half-open [start,end); sample time = firstSampleTimeSeconds + sample_index/sampleRateHz";
    static constexpr std::string_view kEventPolicy =
        "Intersect half-open actual sample interval; clip durations, exclude tail-boundary point events; "
        "preserve original recording-relative onset/duration. Annotations and local notes included.";

    struct Channel {
        std::string id;  // stable identity: the derived-channel id, else "channel-<index>"
        std::string label;
        std::int64_t originalIndex = 0;
        std::int64_t bundleOrder = 0;
        double sampleRateHz = 0;
        std::int64_t sampleCount = 0;
        std::int64_t firstSampleIndex = 0;
        double firstSampleTimeSeconds = 0;
        double exclusiveEndSeconds = 0;
        std::optional<double> edfTimeOriginSeconds;
        std::string unit;
        std::string originalUnit;
        double scaleToVolts = 0;

        bool operator==(const Channel&) const = default;
    };

    std::string schemaVersion{kSchemaVersion};
    std::string algorithmVersion{kAlgorithmVersion};
    double requestedStartSeconds = 0;
    double requestedEndSeconds = 0;
    std::string boundaryRule{kBoundaryRule};
    std::string eventPolicy{kEventPolicy};
    std::vector<Channel> channels;

    bool operator==(const HandoffSignalContract&) const = default;

    // The contract of the window's traces, in window order. Throws
    // ResearchHandoffBundleError::missingSignalWindow, HandoffContractError or CancelledError
    // (checked before each channel). Reads no file.
    static HandoffSignalContract build(const ExportWindowContext& window,
                                       const CancellationToken& cancel = {});
    // One channel from a trace at `bundleOrder`, checked against the window's first trace; the
    // identity is added to `usedIdentities`.
    static Channel makeChannel(const SignalTrace& trace, std::int64_t bundleOrder,
                               const SignalTrace& reference, std::set<std::string>& usedIdentities,
                               const CancellationToken& cancel = {});
};

// The stable identity of a trace: its derived-channel id, else "channel-" + its channel index.
std::string handoffChannelIdentity(const SignalTrace& trace);
// The distance to the next larger double of |x| (the smallest subnormal for 0 and subnormals).
double floatingSpacing(double x);

void toJson(json::Json& out, const HandoffSignalContract::Channel& value);
void fromJson(const json::Json& in, HandoffSignalContract::Channel& value);
void toJson(json::Json& out, const HandoffSignalContract& value);
void fromJson(const json::Json& in, HandoffSignalContract& value);

}  // namespace nevo
