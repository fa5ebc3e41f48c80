#pragma once

// How a recording is re-referenced for display: the montage mode, the bipolar derivations
// and the stored montage of a recording. Nothing here touches samples.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

enum class MontageMode {
    original,          // "Original": channels as recorded
    referential,       // "Referential": every channel minus one reference channel
    averageReference,  // "Average Reference": every channel minus the mean of the eligible ones
    bipolar,           // "Bipolar": one derived row per BipolarPair
};

NEVO_ENUM_TEXTS(MontageMode, {MontageMode::original, "Original"}, {MontageMode::referential, "Referential"},
                {MontageMode::averageReference, "Average Reference"}, {MontageMode::bipolar, "Bipolar"});
inline constexpr auto allMontageModes = enums::allCases<MontageMode>();

// One derived channel: the first input minus the second.
struct BipolarPair {
    Uuid id;
    std::int64_t firstChannelIndex = 0;   // channel index of the positive input
    std::int64_t secondChannelIndex = 0;  // channel index of the subtracted input
    std::string outputLabel;              // "<first>-<second>" when built from two labels
    std::int64_t order = 0;               // sort key within the montage

    bool operator==(const BipolarPair&) const = default;

    // The pairs in ascending `order`, ties kept in their given order, renumbered 0, 1, 2, ...
    static std::vector<BipolarPair> renumbered(std::vector<BipolarPair> pairs);
    // Moves the pair `id` by `offset` places within the sorted list; the result is renumbered.
    // An unknown identifier gives the sorted list.
    static std::vector<BipolarPair> movingPair(std::vector<BipolarPair> pairs, const Uuid& id,
                                               std::int64_t offset);
};

// A recording's montage.
struct MontagePreset {
    Uuid id;
    std::string name;
    MontageMode mode = MontageMode::original;
    // The reference under `referential`; absent leaves the traces unchanged.
    std::optional<std::int64_t> referenceChannelIndex;
    bool hideReferenceChannel = false;
    std::vector<BipolarPair> bipolarPairs;  // kept in `order`; empty under the other modes
    std::vector<std::int64_t> selectedChannelIndexes;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const MontagePreset&) const = default;
};

// A name the system gives a montage by itself: empty after trimming, or a mode's title ("Original"
// as imported, or the title the panel stored). Such a name follows the mode; a typed one stays.
bool isGivenMontageName(std::string_view name);

// The name a montage is shown by: its name trimmed, or its mode's title when the name is a given
// one (an imported "Original" later switched to Average Reference shows "Average Reference");
// empty for an empty name of the original mode.
std::string montageShownName(const MontagePreset& preset);

void toJson(json::Json& out, const BipolarPair& value);
void fromJson(const json::Json& in, BipolarPair& value);
void toJson(json::Json& out, const MontagePreset& value);
void fromJson(const json::Json& in, MontagePreset& value);

}  // namespace nevo
