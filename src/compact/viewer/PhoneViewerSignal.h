#pragma once

// The compact viewer's Channels, Montage and Filter panels without their drawing. The Channels
// and Montage panels save every change at once: each operation here returns the recording as it
// is to be saved (the caller hands it to the application), so the panel keeps no copy. The Filter
// panel edits a display filter value: each step returns the new value.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"

namespace nevo::compact {

// ---- channels --------------------------------------------------------------------------------

// The recording's channels in stored order, without annotation channels and channels whose
// calibration is unusable.
std::vector<EDFChannel> phoneSignalChannels(const Recording& recording);
// The stored selection as a set of signal channels (order, repeats and other indexes ignored).
std::set<std::int64_t> phoneChannelSelection(const Recording& recording);
// The signal channels whose label contains `search` as typed (not trimmed), without regard to
// case; all of them while it is empty.
std::vector<EDFChannel> phoneChannelMatches(const Recording& recording, std::string_view search);

enum class PhoneChannelChipAction { all, none, first, onlyThese, addThese };
struct PhoneChannelChip {
    PhoneChannelChipAction action = PhoneChannelChipAction::all;
    std::string title;       // "All", "None", "First 12", "Only These", "Add These"
    std::string identifier;  // "ViewerChannelsQuick-" and the title
    bool lit = false;
    bool operator==(const PhoneChannelChip&) const = default;
};
// All, None and First N while the search is empty; Only These and Add These otherwise.
std::vector<PhoneChannelChip> phoneChannelChips(const Recording& recording, std::string_view search);
// The indexes a chip applies.
std::vector<std::int64_t> phoneChannelChipSelection(const Recording& recording, std::string_view search,
                                                    PhoneChannelChipAction action);
// The selection with one channel switched on or off.
std::vector<std::int64_t> phoneChannelToggled(const Recording& recording, std::int64_t index, bool on);
// "12 of 30": distinct selected channels of all signal channels.
std::string phoneChannelCountText(const Recording& recording);
// The recording to save for a new selection: the indexes sorted, repeats and channels that are
// no signal channels dropped, and the montage (when there is one) matched to them.
Recording phoneAppliedSelection(const Recording& recording, const std::vector<std::int64_t>& indexes);

// ---- montage ---------------------------------------------------------------------------------

// The recording's channels (stored order) that may be a reference: signal channels among the
// selected signal channels.
std::vector<EDFChannel> phoneReferenceCandidates(const Recording& recording);
// The first candidate labelled "Cz" (any case) or whose upper case ends in " CZ" ("EEG Cz"); else
// the first candidate; none without one. "Fp1-Cz" does not count.
std::optional<std::int64_t> phoneDefaultReferenceIndex(const std::vector<EDFChannel>& candidates);
// The montage's reference when it names one, else the default, by its channel's label; "the first
// channel" when neither names a channel.
std::string phoneReferenceLabel(const Recording& recording);
// "2 pairs", "1 pair", with "Double banana, " first when the standard chains can be built from
// the candidates. The count is the montage's pairs while it is bipolar, else the detected ones.
std::string phoneBipolarSummary(const Recording& recording);
// The montage's mode; `original` without one.
MontageMode phoneMontageMode(const Recording& recording);

struct PhoneMontageOption {
    MontageMode mode = MontageMode::referential;
    std::string title;
    std::optional<std::string> line;
    std::string identifier;  // "ViewerMontage-" and the title
    bool lit = false;
    bool operator==(const PhoneMontageOption&) const = default;
};
// Referential, Average Reference and Bipolar.
std::vector<PhoneMontageOption> phoneMontageOptions(const Recording& recording);
// The mode a tap on an option applies: the original mode for the lit option.
MontageMode phoneMontageTapMode(const Recording& recording, MontageMode option);
// The recording to save with a new montage of `mode`: the old montage's id and creation date (new
// ones without one), the mode's title as name, the default reference (referential only), the
// detected pairs in order (bipolar only), the reference shown, the current signal selection.
Recording phoneAppliedMontage(const Recording& recording, MontageMode mode, Timestamp now, Uuid newID);

// ---- filter ----------------------------------------------------------------------------------

inline constexpr std::array<double, 6> phoneHighPassSteps{0.1, 0.3, 0.5, 1, 2, 5};
inline constexpr std::array<double, 8> phoneLowPassSteps{15, 30, 35, 40, 45, 50, 70, 100};

// What a stepper hands its change: the value and whether the filter is off.
struct PhoneFilterChange {
    double value = 0;
    bool off = false;
    bool operator==(const PhoneFilterChange&) const = default;
};
// Minus: nothing while off; the largest step below value − 1e-9, or off (the cut-off kept).
std::optional<PhoneFilterChange> phoneFilterStepDown(double value, bool off,
                                                     const std::vector<double>& steps);
// Plus: the lowest step while off; the smallest step above value + 1e-9, or nothing at the top.
std::optional<PhoneFilterChange> phoneFilterStepUp(double value, bool off, const std::vector<double>& steps);
std::vector<double> phoneFilterSteps(bool highPass);

// The high-pass or low-pass change: the cut-off written unless off, settings that carry only a
// kind made explicit first (the other switch and the notch of the kind), the switch set, the kind
// recomputed.
FilterSettings phoneHighPassChanged(FilterSettings settings, const PhoneFilterChange& change);
FilterSettings phoneLowPassChanged(FilterSettings settings, const PhoneFilterChange& change);
// A stepper's press (`direction` below 0: minus) on the high-pass or the low-pass: the new
// settings, or none when the press changes nothing.
std::optional<FilterSettings> phoneFilterStepped(const FilterSettings& settings, bool highPass,
                                                 int direction);
// The line-noise choice: the stored notch once a switch is stored, else the kind's (50, 60 or none).
std::optional<double> phoneNotchChoice(const FilterSettings& settings);
// A new line-noise choice (none or 0: off): both switches made explicit when neither is stored,
// the notch written, its Q kept, the kind recomputed.
FilterSettings phoneNotchChosen(FilterSettings settings, std::optional<double> hz);
bool phoneDownsampleOn(const FilterSettings& settings);
// On: 256 Hz; off: native. Nothing else changes.
FilterSettings phoneDownsampleSet(FilterSettings settings, bool on);
// "Off", or the number ("0.1", "15") and " Hz".
std::string phoneFilterValueText(double value, bool off);
// Whole numbers without decimals, others in their shortest form.
std::string phoneHertzNumber(double value);

}  // namespace nevo::compact
