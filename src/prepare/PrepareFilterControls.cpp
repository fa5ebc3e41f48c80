/*
 * Builds the values that two sections of the page display, the filter controls and the
 * re-reference controls, from one read-only state. Both builders return a new section per call and
 * keep nothing between calls, so a section goes stale once the state changes and has to be built
 * again. The notch menu is tied to its order: filtersSection lists "Off" and then the frequency
 * table, and notchOfChoice turns a position in that list back into a frequency.
 */
#include "prepare/PrepareFilterControls.h"

#include "model/common/ModelTexts.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

std::vector<kit::KitInfoNote> filtersHeadingNotes() {
    static constexpr std::string_view texts[] = {
        "Line-noise notch takes mains interference out of the saved run: 50 Hz in most of the world, 60 Hz "
        "in "
        "most of the Americas, South Korea, Taiwan and western Japan.",
        "A spectrum of the recording shows a sharp peak at the right one.",
        "The notch runs forward and backward, so nothing moves in time, and it changes only the few hertz "
        "around its frequency.",
        "The Viewer's own notch changes only what is drawn.",
    };
    std::vector<kit::KitInfoNote> notes;
    for (const auto text : texts) notes.push_back({std::string(text), std::string(text)});
    return notes;
}

std::string notchValueText(const std::optional<double>& notchHz) {
    return notchHz ? hertzText(*notchHz) : std::string(kNotchOff);
}

std::optional<double> notchOfChoice(std::size_t position) {
    // The range check comes before the subtraction, so position 0 can't wrap around. Position 1
    // gives 50, 2 gives 60, and 3 or more means no notch.
    if (position == 0 || position > std::size(kNotchFrequencies)) return std::nullopt;
    return kNotchFrequencies[position - 1];
}

PrepareFiltersSection filtersSection(const PrepareSignalState& state) {
    PrepareFiltersSection section;
    section.headingNotes = filtersHeadingNotes();
    section.previewEnabled = !state.rawTraces.empty();
    section.rows.emplace_back(kDetrendRow);
    section.rows.emplace_back(kHighPassRow);
    if (state.highPassEnabled) section.rows.emplace_back(kCutoffRow);
    section.rows.emplace_back(kNotchRow);
    for (const auto method : allDetrendMethods)
        section.detrendChoices.push_back({std::string(toRaw(method)), method == state.detrendMethod});
    section.detrendValue = std::string(toRaw(state.detrendMethod));
    section.highPassOn = state.highPassEnabled;
    section.showsCutoff = state.highPassEnabled;
    section.cutoff = state.highPassCutoff;
    // "Off" has to stay the first entry, because notchOfChoice reads position 0 as no notch.
    section.notchChoices.push_back({std::string(kNotchOff), !state.notchHz});
    // The comparison is exact, so a stored 55 would mark no choice as chosen, while notchValue
    // would still show its text.
    for (const double hz : kNotchFrequencies)
        section.notchChoices.push_back({hertzText(hz), state.notchHz && *state.notchHz == hz});
    section.notchValue = notchValueText(state.notchHz);
    section.showsInfraslowWarning = state.highPassEnabled;
    return section;
}

bool showsReferenceChannels(PreprocessingReferenceMethod method) {
    return method == PreprocessingReferenceMethod::selectedChannels ||
           method == PreprocessingReferenceMethod::linkedMastoids;
}

PrepareReferenceSection referenceSection(const PrepareSignalState& state) {
    PrepareReferenceSection section;
    section.previewEnabled = !state.rawTraces.empty();
    for (const auto method : allPreprocessingReferenceMethods)
        section.methodChoices.push_back({std::string(toRaw(method)), method == state.referenceMethod});
    section.methodValue = std::string(toRaw(state.referenceMethod));
    section.showsChannels = showsReferenceChannels(state.referenceMethod);
    // Without channels to show, both chips and emptyText stay unset; emptyText is filled only when
    // channels are wanted but no trace is loaded.
    if (!section.showsChannels) return section;
    if (state.rawTraces.empty()) {
        section.emptyText = std::string(kReferenceNeedsWindow);
        return section;
    }
    // Membership is looked up by the trace's channelIndex, not its place in the loop. A selected
    // channel without a loaded trace gets no chip.
    for (const auto& trace : state.rawTraces)
        section.chips.push_back({trace.channelIndex, trace.label,
                                 state.referenceChannelIndexes.contains(trace.channelIndex),
                                 std::string(kReferenceChipPrefix) + trace.label});
    return section;
}

}  // namespace nevo::prepare
