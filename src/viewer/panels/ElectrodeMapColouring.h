#pragma once

// How the workspace electrode map is coloured: the choice in effect for the stored settings and
// the window, the key that identifies one colouring, the electrodes marked bad or suggested, the
// fills and value labels of a result, and the colouring itself, which waits 0.16 s on an injected
// clock (a burst of key changes measures once, for the last key), measures in the background and
// keeps the last completed colouring until a newer one completes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "electrodes/ElectrodeColourMeasure.h"
#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeMapStyle.h"
#include "electrodes/ScalpMapPicture.h"
#include "model/recording/Recording.h"

namespace nevo {

inline constexpr double kElectrodeMapColourPauseSeconds = 0.16;

// The page's stored colour settings (user defaults).
struct ElectrodeMapColourSettings {
    bool showsRegions = true;
    std::string colourValue = "regions";
    bool relativePower = false;
    bool fillsScalp = true;

    bool operator==(const ElectrodeMapColourSettings&) const = default;
};

// An unknown stored text counts as regions; regions with the regions switch off is plain; a
// window measure without window traces shows regions until traces arrive.
ElectrodeColourChoice effectiveColourChoice(const ElectrodeMapColourSettings& settings, bool hasWindowTraces);
// Stores the choice and turns the regions switch on for everything but plain.
void setColourChoice(ElectrodeMapColourSettings& settings, ElectrodeColourChoice choice);
bool isWindowMeasure(ElectrodeColourChoice choice);

// The stretch a window measure covers: the first plain trace with samples decides (its requested
// start and end when set); else the page's window.
std::pair<double, double> colourWindow(const std::vector<SignalTrace>& traces, double windowStart,
                                       double windowDuration);

struct ElectrodeMapColourKey {
    ElectrodeColourChoice choice = ElectrodeColourChoice::regions;
    bool relative = false;
    bool scalp = false;
    double start = 0;
    double duration = 0;
    std::vector<std::string> traceIDs;
    std::vector<std::int64_t> sampleCounts;
    std::optional<double> tracesStart;
    std::vector<std::string> bad;  // sorted
    // Where the scalp picture places the values: the map's projection and the placed layout (none:
    // by names). A placement changes them, and the scalp is filled again for the placed electrodes.
    bool projected = true;
    std::optional<RecordingElectrodeLayout> layout;

    // NaN equals NaN, so a key with a NaN settles.
    bool operator==(const ElectrodeMapColourKey& other) const;

    static ElectrodeMapColourKey make(const ElectrodeMapColourSettings& settings,
                                      const std::vector<SignalTrace>& windowTraces, double windowStart,
                                      double windowDuration, const std::set<std::string>& badElectrodeIDs);
};

struct MarkedElectrodes {
    std::set<std::string> bad;
    std::set<std::string> suggested;
    bool operator==(const MarkedElectrodes&) const = default;
};
// The map's electrodes whose canonical name, or one of whose channels, carries a mark of the
// review (bad marks first, so a channel both bad and suggested is only bad).
MarkedElectrodes markedElectrodes(const ElectrodeMap& map, const Recording& recording,
                                  const std::optional<RecordingBadChannelReview>& review);

// Per electrode, the value of its first channel that has one: the power palette colour at its
// place in the range (a fixed grey without a range), and "12.3 µV".
std::map<std::string, DynamicColour> electrodeMeasureFills(
    const ElectrodeMap& map, const std::optional<ElectrodeColourResult>& result);
std::map<std::string, std::string> electrodeMeasureLabels(const ElectrodeMap& map,
                                                          const std::optional<ElectrodeColourResult>& result);
inline constexpr DynamicColour kElectrodeNoRangeFill{{0x85 / 255.0, 0x8A / 255.0, 0x95 / 255.0, 1},
                                                     {0x7B / 255.0, 0x80 / 255.0, 0x8C / 255.0, 1}};

// What one colouring run reads.
struct ElectrodeMapColourRequest {
    ElectrodeMapColourKey key;
    std::vector<SignalTrace> windowTraces;
    double windowStart = 0;
    double windowDuration = 0;
    std::optional<BadChannelScanSummary> scan;
    // For the scalp picture: the map's projection, the labels of the channels on bad electrodes,
    // and the placed layout (none: placed by names).
    bool isProjected = true;
    std::set<std::string> badChannelLabels;
    std::optional<RecordingElectrodeLayout> layout;
};

struct ElectrodeMapColouringEngines {
    // Waits `seconds` on a monotonic clock, returning early once cancelled; runs in the background.
    std::function<void(double seconds, const CancellationToken&)> wait;
    // The recording's own channels over the window, for a window of derived rows only; may be empty.
    std::function<std::vector<SignalTrace>(double start, double duration, const CancellationToken&)>
        loadOwnChannels;
};

class ElectrodeMapColouring : public std::enable_shared_from_this<ElectrodeMapColouring> {
public:
    // `onChange` runs on the main thread when the result or the scalp picture changes.
    static std::shared_ptr<ElectrodeMapColouring> make(std::shared_ptr<Executor> executor,
                                                       ElectrodeMapColouringEngines engines,
                                                       std::function<void()> onChange = {});
    ~ElectrodeMapColouring();
    ElectrodeMapColouring(const ElectrodeMapColouring&) = delete;
    ElectrodeMapColouring& operator=(const ElectrodeMapColouring&) = delete;

    // Runs again only when the key differs from the last one handed in: regions and plain clear
    // the colouring at once; a measure cancels the run under way (its result is dropped) and
    // starts a new one. `request` is called only then.
    void refresh(const ElectrodeMapColourKey& key, const std::function<ElectrodeMapColourRequest()>& request);

    const std::optional<ElectrodeColourResult>& result() const { return result_; }
    const std::optional<ScalpMapPicture>& scalpPicture() const { return scalp_; }
    bool isMeasuring() const { return task_ != nullptr; }

private:
    ElectrodeMapColouring(std::shared_ptr<Executor> executor, ElectrodeMapColouringEngines engines,
                          std::function<void()> onChange);

    struct Outcome {
        std::optional<ElectrodeColourResult> result;
        std::optional<ScalpMapPicture> scalp;
    };

    std::shared_ptr<Executor> executor_;
    ElectrodeMapColouringEngines engines_;
    std::function<void()> onChange_;
    std::optional<ElectrodeMapColourKey> key_;
    std::shared_ptr<BackgroundTask> task_;
    std::optional<ElectrodeColourResult> result_;
    std::optional<ScalpMapPicture> scalp_;
};

}  // namespace nevo
