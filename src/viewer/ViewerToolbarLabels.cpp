/*
 * Turns the viewer's montage, channel selection, filter and paging state into the texts and
 * symbols of its toolbar. Each function builds a new value from its arguments and keeps nothing,
 * so a caller has to ask again after a change. The channel texts take two steps: the counts come
 * from the recording first and are then formatted for the button or for accessibility, so one set
 * of counts serves both. The density decides how much of a label is filled in.
 */
#include "viewer/ViewerToolbarLabels.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"

namespace nevo {

std::array<ViewerToolbarSegment, 3> viewerPagingSegments(bool isAutoPaging) {
    // Only the middle segment depends on the state: its symbol, accessibility label and on flag
    // switch together, while its identifier stays the same in both states.
    return {{
        {"chevron.left", "Previous Page (Page Up)", "Previous page", "ViewerPreviousPageButton", false, true},
        {isAutoPaging ? "pause.fill" : "play.fill", "Page Forward Automatically (Space)",
         isAutoPaging ? "Stop paging" : "Page forward automatically", "ViewerAutoPageButton", isAutoPaging,
         true},
        {"chevron.right", "Next Page (Page Down)", "Next page", "ViewerNextPageButton", false, false},
    }};
}

std::array<ViewerAutoPageChoice, 5> viewerAutoPageChoices() {
    std::array<ViewerAutoPageChoice, 5> choices;
    const std::array<double, 5> seconds{1, 2, 3, 5, 10};
    // The cast drops any fraction, so the speeds have to be whole seconds for label and value to
    // agree: 2.5 would be labelled "2 s".
    for (std::size_t i = 0; i < seconds.size(); ++i)
        choices[i] = {seconds[i], numbers::integer(static_cast<std::int64_t>(seconds[i])) + " s"};
    return choices;
}

std::string viewerMontageName(const std::optional<MontagePreset>& preset) {
    if (!preset) return "As recorded";
    std::string name = montageShownName(*preset);
    return name.empty() ? std::string("As recorded") : name;
}

ViewerToolbarLabel viewerMontageLabel(const std::optional<MontagePreset>& preset,
                                      ViewerToolbarDensity density) {
    ViewerToolbarLabel label;
    label.systemImage = "slider.horizontal.3";
    // Returning here leaves the value and the maximum width unset, so a tight label carries no
    // montage name.
    if (density == ViewerToolbarDensity::tight) {
        label.isBareSymbol = true;
        return label;
    }
    label.value = viewerMontageName(preset);
    label.maximumWidth = density == ViewerToolbarDensity::full ? 200 : 150;
    return label;
}

ViewerChannelCounts viewerChannelCounts(const Recording& recording, bool hasRowFilter,
                                        std::int64_t displayedRows) {
    ViewerChannelCounts counts;
    // displayedRows matters only under a row filter and is ignored otherwise.
    counts.shown = hasRowFilter ? displayedRows
                                : static_cast<std::int64_t>(recording.selectedSignalChannelIndexes().size());
    for (const EDFChannel& channel : recording.channels)
        if (!channel.isAnnotationChannel && channel.hasValidCalibration()) ++counts.drawable;
    return counts;
}

ViewerToolbarLabel viewerChannelsLabel(ViewerChannelCounts counts, ViewerToolbarDensity density) {
    ViewerToolbarLabel label;
    label.systemImage = "checklist";
    label.value = numbers::integer(counts.shown);
    if (density != ViewerToolbarDensity::tight) label.detail = "of " + numbers::integer(counts.drawable);
    return label;
}

std::string viewerChannelsAccessibilityValue(ViewerChannelCounts counts) {
    return numbers::integer(counts.shown) + " of " + numbers::integer(counts.drawable) + " shown";
}

std::string viewerFilterText(const FilterSettings& settings) {
    return settings.isRaw() ? std::string("No filter") : settings.compactLabel();
}

ViewerToolbarLabel viewerFilterLabel(const FilterSettings& settings, ViewerToolbarDensity density) {
    ViewerToolbarLabel label;
    label.systemImage = "camera.filters";
    if (density == ViewerToolbarDensity::tight) {
        label.isBareSymbol = true;
        // Without a text the flag is what tells an active filter from raw settings; the wider
        // labels say it in words and leave the flag off.
        label.isOn = !settings.isRaw();
        return label;
    }
    label.value = viewerFilterText(settings);
    label.maximumWidth = density == ViewerToolbarDensity::full ? 236 : 200;
    return label;
}

}  // namespace nevo
