/*
 * Works out what the channel, montage and filter controls show and what a tap on them changes. The
 * functions keep no state: they read a recording or filter settings and return texts, index lists
 * or a changed copy, which the caller must keep for the change to last. Channel choices are
 * computed as index lists, and phoneAppliedSelection puts such a list into a recording and brings
 * its montage into line. Montage choices start from the selected signal channels. Filter steps are
 * worked out as a PhoneFilterChange first and then written into the settings.
 */
#include "compact/viewer/PhoneViewerSignal.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "signal/BipolarChains.h"
#include "signal/Montage.h"

namespace nevo::compact {

namespace {

// Case folding is applied to both sides of a comparison, so "cz" and "CZ" match whatever the
// device's language.
icu::UnicodeString folded(std::string_view text) {
    icu::UnicodeString u = text::unicode(text);
    u.foldCase();
    return u;
}

// Keeps the order of the channels, unlike setOf, which sorts and drops repeats.
std::vector<std::int64_t> indexesOf(const std::vector<EDFChannel>& channels) {
    std::vector<std::int64_t> out;
    out.reserve(channels.size());
    for (const auto& c : channels) out.push_back(c.index);
    return out;
}

std::set<std::int64_t> setOf(const std::vector<std::int64_t>& indexes) {
    return {indexes.begin(), indexes.end()};
}

}  // namespace

// ---- channels --------------------------------------------------------------------------------

std::vector<EDFChannel> phoneSignalChannels(const Recording& recording) {
    std::vector<EDFChannel> out;
    // Annotation channels and those without a valid calibration are left out here, and the counts,
    // searches and reference choices below inherit that.
    for (const auto& c : recording.channels)
        if (!c.isAnnotationChannel && c.hasValidCalibration()) out.push_back(c);
    return out;
}

std::set<std::int64_t> phoneChannelSelection(const Recording& recording) {
    return setOf(recording.selectedSignalChannelIndexes());
}

std::vector<EDFChannel> phoneChannelMatches(const Recording& recording, std::string_view search) {
    std::vector<EDFChannel> all = phoneSignalChannels(recording);
    // An empty search means no filter. The search text is not trimmed, so a typed space has to
    // match too.
    if (search.empty()) return all;
    const icu::UnicodeString needle = folded(search);
    // Matches anywhere in the label: "cz" finds "EEG Cz".
    std::erase_if(all, [&](const EDFChannel& c) { return folded(c.label).indexOf(needle) < 0; });
    return all;
}

namespace {

// Shared by the chip's title and its action so that the two agree: a recording with 8 signal
// channels shows "First 8" and selects 8.
std::size_t firstCount(const std::vector<EDFChannel>& signal) {
    return std::min<std::size_t>(12, signal.size());
}

}  // namespace

std::vector<PhoneChannelChip> phoneChannelChips(const Recording& recording, std::string_view search) {
    const auto signal = phoneSignalChannels(recording);
    const auto selection = phoneChannelSelection(recording);
    // The identifier is built from the title, so rewording a chip also changes its identifier.
    const auto chip = [](PhoneChannelChipAction action, std::string title, bool lit) {
        return PhoneChannelChip{action, title, "ViewerChannelsQuick-" + title, lit};
    };
    if (search.empty()) {
        const std::size_t n = firstCount(signal);
        const std::vector<EDFChannel> first(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(n));
        // "All" compares only the counts, while the "First" and "Only These" chips compare the
        // sets themselves.
        return {chip(PhoneChannelChipAction::all, "All", selection.size() == signal.size()),
                chip(PhoneChannelChipAction::none, "None", selection.empty()),
                chip(PhoneChannelChipAction::first, "First " + std::to_string(n),
                     selection == setOf(indexesOf(first)))};
    }
    const auto matches = phoneChannelMatches(recording, search);
    // The test for an empty match matters: with nothing found and nothing selected, two empty sets
    // would be equal and light the chip.
    return {chip(PhoneChannelChipAction::onlyThese, "Only These",
                 !matches.empty() && selection == setOf(indexesOf(matches))),
            chip(PhoneChannelChipAction::addThese, "Add These", false)};
}

// Returns the new selection without storing it. The search matters only for the two actions that
// work on matches.
std::vector<std::int64_t> phoneChannelChipSelection(const Recording& recording, std::string_view search,
                                                    PhoneChannelChipAction action) {
    const auto signal = phoneSignalChannels(recording);
    switch (action) {
        case PhoneChannelChipAction::all:
            return indexesOf(signal);
        case PhoneChannelChipAction::none:
            return {};
        case PhoneChannelChipAction::first: {
            auto all = indexesOf(signal);
            // The count never exceeds the list's size, so this only shortens it.
            all.resize(firstCount(signal));
            return all;
        }
        case PhoneChannelChipAction::onlyThese:
            return indexesOf(phoneChannelMatches(recording, search));
        case PhoneChannelChipAction::addThese: {
            // Starts from the current selection so that channels outside the search stay selected.
            // A set keeps the result sorted and free of repeats.
            auto set = phoneChannelSelection(recording);
            for (std::int64_t i : indexesOf(phoneChannelMatches(recording, search))) set.insert(i);
            return {set.begin(), set.end()};
        }
    }
    return {};
}

// Switching on a selected channel or off an unselected one changes nothing. The index is not
// checked here; phoneAppliedSelection drops those that are not signal channels.
std::vector<std::int64_t> phoneChannelToggled(const Recording& recording, std::int64_t index, bool on) {
    auto set = phoneChannelSelection(recording);
    if (on)
        set.insert(index);
    else
        set.erase(index);
    return {set.begin(), set.end()};
}

std::string phoneChannelCountText(const Recording& recording) {
    return std::to_string(phoneChannelSelection(recording).size()) + " of " +
           std::to_string(phoneSignalChannels(recording).size());
}

Recording phoneAppliedSelection(const Recording& recording, const std::vector<std::int64_t>& indexes) {
    const auto signal = setOf(indexesOf(phoneSignalChannels(recording)));
    std::vector<std::int64_t> sorted;
    // Walking a set gives ascending order without repeats. With signal channels 0 to 7, the list
    // 7, 2, 2, 99 becomes 2, 7.
    for (std::int64_t i : setOf(indexes))
        if (signal.count(i)) sorted.push_back(i);
    Recording out = recording;
    out.selectedChannelIndexes = sorted;
    // The montage is reconciled with the filtered list, not the one passed in, so dropped indexes
    // do not reach it. A recording without a montage stays without one.
    if (out.montagePreset)
        out.montagePreset = reconcileMontagePreset(out.montagePreset, sorted, out.channels);
    return out;
}

// ---- montage ---------------------------------------------------------------------------------

std::vector<EDFChannel> phoneReferenceCandidates(const Recording& recording) {
    const auto selected = setOf(recording.selectedSignalChannelIndexes());
    std::vector<EDFChannel> out;
    // Candidates keep the recording's channel order, which decides the fallback in
    // phoneDefaultReferenceIndex.
    for (const auto& c : phoneSignalChannels(recording))
        if (selected.count(c.index)) out.push_back(c);
    return out;
}

std::optional<std::int64_t> phoneDefaultReferenceIndex(const std::vector<EDFChannel>& candidates) {
    // The first label that is "Cz", or ends in a space and "Cz", in either case wins. "EEG Cz"
    // qualifies; "FCz" does not, because the space is required.
    for (const auto& c : candidates) {
        if (folded(c.label) == folded("Cz")) return c.index;
        icu::UnicodeString upper = text::unicode(c.label);
        upper.toUpper();
        if (upper.endsWith(icu::UnicodeString(" CZ"))) return c.index;
    }
    if (candidates.empty()) return std::nullopt;
    return candidates.front().index;
}

std::string phoneReferenceLabel(const Recording& recording) {
    std::optional<std::int64_t> index;
    // A stored reference comes before the default, so the text names what the montage uses.
    if (recording.montagePreset && recording.montagePreset->referenceChannelIndex)
        index = recording.montagePreset->referenceChannelIndex;
    else
        index = phoneDefaultReferenceIndex(phoneReferenceCandidates(recording));
    // The search covers all channels, not only the candidates, so a stored reference that is no
    // longer selected is still named. An index found nowhere falls through to the general wording.
    if (index)
        for (const auto& c : recording.channels)
            if (c.index == *index) return c.label;
    return "the first channel";
}

MontageMode phoneMontageMode(const Recording& recording) {
    return recording.montagePreset ? recording.montagePreset->mode : MontageMode::original;
}

std::string phoneBipolarSummary(const Recording& recording) {
    const auto candidates = phoneReferenceCandidates(recording);
    std::size_t n = 0;
    // In bipolar mode the stored pairs are counted; otherwise the number is what detection finds
    // in the current selection. The preset can be read here because phoneMontageMode gives bipolar
    // only when there is one.
    if (phoneMontageMode(recording) == MontageMode::bipolar)
        n = recording.montagePreset->bipolarPairs.size();
    else
        n = detectBipolarPairs(candidates).size();
    std::string text = std::to_string(n) + (n == 1 ? " pair" : " pairs");
    if (!standardBipolarChains(candidates).pairs.empty()) text = "Double banana, " + text;
    return text;
}

std::vector<PhoneMontageOption> phoneMontageOptions(const Recording& recording) {
    const MontageMode current = phoneMontageMode(recording);
    const auto option = [&](MontageMode mode, std::optional<std::string> line) {
        const std::string title(toRaw(mode));
        return PhoneMontageOption{mode, title, std::move(line), "ViewerMontage-" + title, current == mode};
    };
    // The original montage has no option of its own, so none is lit while it is in use. Tapping
    // the lit option returns to it, as phoneMontageTapMode decides.
    return {option(MontageMode::referential, "Each channel against " + phoneReferenceLabel(recording)),
            option(MontageMode::averageReference, std::nullopt),
            option(MontageMode::bipolar, phoneBipolarSummary(recording))};
}

MontageMode phoneMontageTapMode(const Recording& recording, MontageMode option) {
    return phoneMontageMode(recording) == option ? MontageMode::original : option;
}

Recording phoneAppliedMontage(const Recording& recording, MontageMode mode, Timestamp now, Uuid newID) {
    const auto candidates = phoneReferenceCandidates(recording);
    MontagePreset preset;
    // An existing montage keeps its id and creation time, so this counts as an update of the same
    // preset. The rest is built anew, and the reference or pairs of the earlier mode do not carry
    // over.
    preset.id = recording.montagePreset ? recording.montagePreset->id : newID;
    preset.name = std::string(toRaw(mode));
    preset.mode = mode;
    // The reference is chosen afresh from the selected channels, even if the earlier preset held
    // another one.
    if (mode == MontageMode::referential)
        preset.referenceChannelIndex = phoneDefaultReferenceIndex(candidates);
    preset.hideReferenceChannel = false;
    if (mode == MontageMode::bipolar)
        preset.bipolarPairs = BipolarPair::renumbered(detectBipolarPairs(candidates));
    preset.selectedChannelIndexes = recording.selectedSignalChannelIndexes();
    preset.createdAt = recording.montagePreset ? recording.montagePreset->createdAt : now;
    preset.updatedAt = now;
    Recording out = recording;
    out.montagePreset = std::move(preset);
    return out;
}

// ---- filter ----------------------------------------------------------------------------------

std::optional<PhoneFilterChange> phoneFilterStepDown(double value, bool off,
                                                     const std::vector<double>& steps) {
    if (off) return std::nullopt;
    std::optional<double> below;
    // The steps may come in any order. The small tolerance stops a value that equals a step, apart
    // from rounding, from finding itself. With steps 1, 5 and 10, a value of 7 goes to 5.
    for (double s : steps)
        if (s < value - 1e-9 && (!below || s > *below)) below = s;
    if (below) return PhoneFilterChange{*below, false};
    // Below the lowest step the filter goes off and the value is carried along unchanged: 1 with
    // steps 1, 5 and 10 gives off.
    return PhoneFilterChange{value, true};
}

std::optional<PhoneFilterChange> phoneFilterStepUp(double value, bool off, const std::vector<double>& steps) {
    if (steps.empty()) return std::nullopt;
    // From off, the first step up is the smallest one, whatever value was passed.
    if (off) return PhoneFilterChange{*std::min_element(steps.begin(), steps.end()), false};
    std::optional<double> above;
    for (double s : steps)
        if (s > value + 1e-9 && (!above || s < *above)) above = s;
    if (above) return PhoneFilterChange{*above, false};
    // At or above the highest step there is nowhere to go, and none tells the caller that nothing
    // changes.
    return std::nullopt;
}

std::vector<double> phoneFilterSteps(bool highPass) {
    if (highPass) return {phoneHighPassSteps.begin(), phoneHighPassSteps.end()};
    return {phoneLowPassSteps.begin(), phoneLowPassSteps.end()};
}

namespace {

std::optional<double> kindNotch(PreviewFilterKind kind) {
    if (kind == PreviewFilterKind::notch50) return 50.0;
    if (kind == PreviewFilterKind::notch60) return 60.0;
    return std::nullopt;
}

}  // namespace

FilterSettings phoneHighPassChanged(FilterSettings s, const PhoneFilterChange& change) {
    // Switching off leaves the stored frequency as it was.
    if (!change.off) s.highPassHz = change.value;
    // In legacy mode the state of the other filter and the notch is written out as separate fields
    // first, so that changing the high-pass alone does not lose them.
    if (s.isLegacyMode()) {
        s.lowPassEnabled = s.isLowPassOn();
        s.notchHz = kindNotch(s.kind);
    }
    s.highPassEnabled = !change.off;
    // Comes last because the kind has to be brought into line with the fields set above.
    s.normalizeKind();
    return s;
}

FilterSettings phoneLowPassChanged(FilterSettings s, const PhoneFilterChange& change) {
    if (!change.off) s.lowPassHz = change.value;
    // The mirror of phoneHighPassChanged: here the high-pass and the notch are written out before
    // the low-pass changes.
    if (s.isLegacyMode()) {
        s.highPassEnabled = s.isHighPassOn();
        s.notchHz = kindNotch(s.kind);
    }
    s.lowPassEnabled = !change.off;
    s.normalizeKind();
    return s;
}

std::optional<double> phoneNotchChoice(const FilterSettings& s) {
    // Outside legacy mode the notch has its own field; in legacy mode it follows from the kind,
    // where only the two notch kinds give a frequency.
    if (!s.isLegacyMode()) return s.notchHz;
    return kindNotch(s.kind);
}

FilterSettings phoneNotchChosen(FilterSettings s, std::optional<double> hz) {
    if (s.isLegacyMode()) {
        // Both states are read before either is written, so the second reading sees the settings
        // as they came in.
        const bool high = s.isHighPassOn();
        const bool low = s.isLowPassOn();
        s.highPassEnabled = high;
        s.lowPassEnabled = low;
    }
    // Zero, a negative number and not-a-number all clear the notch, just as none does.
    s.notchHz = (hz && *hz > 0) ? hz : std::nullopt;
    s.normalizeKind();
    return s;
}

bool phoneDownsampleOn(const FilterSettings& s) {
    return s.downsample != DownsampleOption::native;
}

FilterSettings phoneDownsampleSet(FilterSettings s, bool on) {
    // Switching on picks 256 Hz even if another reduced rate was set, while phoneDownsampleOn
    // counts every rate but native as on.
    s.downsample = on ? DownsampleOption::hz256 : DownsampleOption::native;
    return s;
}

std::string phoneHertzNumber(double value) {
    // 50.0 gives "50", while 0.5 keeps its decimals. The size limit guards the integer cast.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9e15)
        return numbers::integer(static_cast<std::int64_t>(value));
    return numbers::shortest(value);
}

std::string phoneFilterValueText(double value, bool off) {
    if (off) return "Off";
    return phoneHertzNumber(value) + " Hz";
}

std::optional<FilterSettings> phoneFilterStepped(const FilterSettings& s, bool highPass, int direction) {
    const bool off = highPass ? !s.isHighPassOn() : !s.isLowPassOn();
    // An off filter passes 0 as a placeholder: a step up from off ignores the value, and a step
    // down from off returns none.
    const double value = off ? 0 : (highPass ? s.highPassHz : s.lowPassHz);
    const auto steps = phoneFilterSteps(highPass);
    // A direction of zero counts as up.
    const auto change =
        direction < 0 ? phoneFilterStepDown(value, off, steps) : phoneFilterStepUp(value, off, steps);
    if (!change) return std::nullopt;
    return highPass ? phoneHighPassChanged(s, *change) : phoneLowPassChanged(s, *change);
}

}  // namespace nevo::compact
