#pragma once

// The montage panel's working state for one recording: the mode, the reference, the hide flag,
// the pair list and the manual pair editor, the preset the state stands for, and the recording
// that Apply writes. Nothing is stored until Apply.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "model/recording/Recording.h"
#include "model/trace/MontageRecords.h"

namespace nevo::panels {

// A channel that may be a reference or part of a pair: selected, no annotation channel, a valid
// calibration, no trigger or status channel, and a voltage unit.
bool isMontageChannel(const EDFChannel& channel, const Recording& recording);
// Selected, no annotation channel, valid calibration, and a trigger or status channel or no
// voltage unit.
bool isNonVoltageChannel(const EDFChannel& channel, const Recording& recording);
// A channel of that index passing every montage test but the selection.
bool validReferenceIndex(std::int64_t index, const Recording& recording);

struct MontageModeOption {
    MontageMode mode;
    std::string title;
};
// Original, Referential, Average Reference, Bipolar.
const std::vector<MontageModeOption>& montageModeOptions();

class MontagePanelState {
public:
    explicit MontagePanelState(const Recording& recording);

    MontageMode mode = MontageMode::original;
    std::optional<std::int64_t> referenceIndex;
    bool hideReference = false;
    std::string presetName;
    std::vector<BipolarPair> generatedPairs;
    std::int64_t manualFirstIndex = 0;
    std::int64_t manualSecondIndex = 0;

    const Recording& recording() const { return recording_; }
    std::vector<EDFChannel> montageChannels() const;
    // The non-voltage note of the mode group; absent without such channels.
    std::optional<std::string> nonVoltageNote() const;
    // The label of the channel with that index, else "Ch <index>".
    std::string channelLabel(std::int64_t index) const;
    // The reference the menu shows: the chosen one, else the first montage channel, else 0.
    std::int64_t shownReferenceIndex() const;
    // The subtitle: the chosen mode's title.
    std::string subtitle() const;
    // The pair list as shown and saved.
    std::vector<BipolarPair> sortedPairs() const;
    bool canAddManualPair() const;

    // Sets the mode; a preset name the system gave (a mode's title) becomes the new mode's title.
    void chooseMode(MontageMode chosen);
    void addManualPair();
    void generatePairs();
    void movePair(const Uuid& id, std::int64_t by);
    void deletePair(const Uuid& id);

    MontagePreset pendingPreset(Timestamp now) const;
    // What Apply hands to the model: `current` (the model's copy at the time of applying) with
    // only its montage preset replaced by the pending preset.
    Recording appliedRecording(const Recording& current, Timestamp now) const;

private:
    Recording recording_;
};

}  // namespace nevo::panels
