// The compact contents of the channel-group comparison, the band power timeline (and the
// Time-Frequency Analysis on the same page core) and the Recording Overview: each turns its page
// core's state into the shell's ModulePage through the module's content rules
// (PhoneChannelGroupContent.h and its sisters), with the setting rows the shell draws and the QML
// pieces it cannot (the windows and the groups editor, the preset card, the annotations switch).

#include <memory>

#include "analysispages/BandPowerTimelinePage.h"
#include "analysispages/RecordingOverviewPage.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "base/Numbers.h"
#include "compact/analysis/PhoneBandPowerTimelineContent.h"
#include "compact/analysis/PhoneChannelGroupContent.h"
#include "compact/analysis/PhoneModulePage.h"
#include "compact/analysis/PhoneRecordingOverviewContent.h"

namespace nevo::compact {

namespace {

namespace ap = analysispages;
using Band = PowerSpectrumFrequencyBand;

// Takes the content by value and empties it into the page. The range, length and line texts and
// the stretches are not carried over, nor are the setting rows; a caller that wants them sets them
// on the returned page.
ModulePage pageOf(content::ModuleContent c) {
    ModulePage page;
    page.figures = std::move(c.figures);
    page.tables = std::move(c.tables);
    page.notices = std::move(c.notices);
    page.safetyNotices = std::move(c.safetyNotices);
    page.channelLabels = std::move(c.channelLabels);
    page.computingTitle = std::move(c.computingTitle);
    page.computingPhase = std::move(c.computingPhase);
    page.computingFraction = c.computingFraction;
    // The entries are filled by position, so this order has to follow the order of the fields in
    // the page's file type.
    for (auto& f : c.files)
        page.files.push_back({std::move(f.icon), std::move(f.title), std::move(f.line), f.isEnabled,
                              std::move(f.identifier), std::move(f.exportKey)});
    page.canSave = c.canSave;
    page.hasHistory = c.hasHistory;
    page.hasHandoff = c.hasHandoff;
    return page;
}

// Each option is a pair of key and title. The selection is a key, and setSetting receives a key
// back, not a title.
ModuleSettingRow segmentRow(std::string title, std::string identifier,
                            std::vector<std::pair<std::string, std::string>> options, std::string selection) {
    return {ModuleSettingRow::Kind::segment, std::move(title), std::move(identifier), std::move(options),
            std::move(selection)};
}

// The selection is the mode's raw text, so the option keys have to be spelled exactly as toRaw
// spells the modes. The same texts are parsed again by fromRaw when the row is set.
ModuleSettingRow powerRow(std::string identifier, PowerSpectrumDisplayMode mode) {
    return segmentRow("Power", std::move(identifier), {{"Absolute", "Absolute"}, {"Relative", "Relative"}},
                      std::string(toRaw(mode)));
}

// As with the power row, the keys have to match the raw texts of the overlap options, percent sign
// included, or the current overlap matches no segment.
ModuleSettingRow overlapRow(std::string identifier, PowerSpectrumOverlapOption overlap) {
    return segmentRow("Overlap", std::move(identifier),
                      {{"0%", "0%"}, {"25%", "25%"}, {"50%", "50%"}, {"75%", "75%"}},
                      std::string(toRaw(overlap)));
}

// Shows the group comparison in the shell. Reading goes one way, from the page core through a
// state snapshot and the content rules to a ModulePage; changes go back through setSetting to the
// core, and the next call of page() picks them up.
class ChannelGroupContent final : public PhoneModuleCore<ap::RegionalBandPowerComparisonPage> {
public:
    using PhoneModuleCore::PhoneModuleCore;

    ModulePage page() const override {
        const auto state = content::ChannelGroupState::of(core());
        auto c = content::channelGroupContent(state);
        // These texts are copied out, and the stretches below converted, before the content is
        // moved into pageOf; afterwards it must not be read.
        auto rangeText = c.rangeText;
        auto lengthText = c.lengthText;
        auto lineText = c.lineText;
        std::vector<module_shell::Stretch> stretches;
        for (const auto& s : c.stretches) stretches.push_back({s.start, s.end});
        ModulePage page = pageOf(std::move(c));
        // One window: the shell's own range texts; more (or none): the count and the length each.
        if (rangeText) page.rangeText = rangeText;
        if (lengthText) page.lengthText = lengthText;
        page.lineText = lineText;
        page.stretches = std::move(stretches);
        // The options start empty and are filled from the bands the content offers, which depend
        // on the result when there is one. The selection is the page's current band.
        ModuleSettingRow band{
            ModuleSettingRow::Kind::menu, "Bar plot band", "GroupBand", {}, std::string(toRaw(state.band))};
        for (const Band b : content::offeredBands(state)) band.options.emplace_back(toRaw(b), bandTitle(b));
        // The overlap is read from the core's controls because the state snapshot does not hold
        // it.
        page.settings = {std::move(band), powerRow("GroupPower", state.displayMode),
                         overlapRow("GroupOverlap", core().controls().overlap)};
        // The page compares the channels of its groups; the groups editor chooses them.
        page.showsChannelPicker = false;
        page.extraParameters = "PhoneChannelGroupParameters.qml";
        return page;
    }

    // The identifiers must stay the same as those given to the rows in page(). A value that
    // fromRaw cannot parse leaves the core unchanged, and an unknown identifier is ignored.
    void setSetting(std::string_view identifier, std::string_view value) override {
        if (identifier == "GroupBand") {
            Band band{};
            if (fromRaw(value, band)) core().setPhoneBand(band);
        } else if (identifier == "GroupPower") {
            PowerSpectrumDisplayMode mode{};
            if (fromRaw(value, mode)) core().setDisplayMode(mode);
        } else if (identifier == "GroupOverlap") {
            PowerSpectrumOverlapOption overlap{};
            if (fromRaw(value, overlap)) core().setOverlap(overlap);
        }
    }
};

// Serves two modules that share one page core type, so the module shown is passed in rather than
// fixed by the class.
class TimelineContent final : public PhoneModuleCore<ap::BandPowerTimelinePage> {
public:
    TimelineContent(ap::ResearchAnalysisModule module, std::shared_ptr<ap::BandPowerTimelinePage> page,
                    std::optional<AnalysisRunRecord> savedRun)
        : PhoneModuleCore(module, std::move(page), std::move(savedRun)) {}

    // The content goes straight into pageOf, so the range and length texts keep the ModulePage
    // defaults. Both setting rows read the core's controls directly, not the state snapshot.
    ModulePage page() const override {
        ModulePage page = pageOf(content::timelineContent(content::TimelineState::of(core())));
        page.settings = {powerRow("TimelinePower", core().controls().displayMode),
                         overlapRow("TimelineOverlap", core().controls().overlap)};
        page.availableChannels = availableChannels();
        page.extraParameters = "PhoneTimelineParameters.qml";
        return page;
    }

    // Uses identifiers of its own, so a "GroupPower" or "GroupOverlap" change has no effect here.
    void setSetting(std::string_view identifier, std::string_view value) override {
        if (identifier == "TimelinePower") {
            PowerSpectrumDisplayMode mode{};
            if (fromRaw(value, mode)) core().setDisplayMode(mode);
        } else if (identifier == "TimelineOverlap") {
            PowerSpectrumOverlapOption overlap{};
            if (fromRaw(value, overlap)) core().setOverlap(overlap);
        }
    }
};

// Shows the recording's overview map with its frequency and colour scale rows. Besides settings,
// its setSetting also accepts one action, which opens the viewer.
class OverviewContent final : public PhoneModuleCore<ap::RecordingOverviewPage> {
public:
    using PhoneModuleCore::PhoneModuleCore;

    ModulePage page() const override {
        ModulePage page = pageOf(content::overviewContent(content::OverviewState::of(core())));
        const auto& c = core().controls();
        // The two frequency limits are shown as one choice: they are joined into a key here, and
        // setSetting splits the chosen key back into low and high.
        ModuleSettingRow frequency{ModuleSettingRow::Kind::menu,
                                   "Frequency",
                                   "OverviewFrequency",
                                   {},
                                   content::frequencyRangeKey(c.lowFrequency, c.highFrequency)};
        for (const auto& option : content::frequencyOptions())
            frequency.options.emplace_back(option.key, option.title);
        // The yes-or-no scale setting is shown as two keys; setSetting turns "perRow" back into
        // true.
        page.settings = {std::move(frequency), segmentRow("Colour scale", "OverviewScale",
                                                          {{"shared", "Shared"}, {"perRow", "Per Row"}},
                                                          c.perRowScale ? "perRow" : "shared")};
        page.availableChannels = availableChannels();
        // The row pictures and the annotation marks drawn over the map.
        page.drawingKey = std::to_string(core().images().generation());
        for (const auto& mark : core().annotationMarks())
            page.drawingKey += ' ' + numbers::shortest(mark.onsetSeconds);
        page.extraFigures = "PhoneOverviewMapTaps.qml";
        page.extraParameters = "PhoneOverviewParameters.qml";
        return page;
    }

    void setSetting(std::string_view identifier, std::string_view value) override {
        if (identifier == "OverviewFrequency") {
            // A key that gives no range sets neither limit, so the core is not left with only one
            // of them changed by a bad key.
            if (const auto range = content::frequencyRangeOfKey(std::string(value))) {
                core().setLowFrequency(range->first);
                core().setHighFrequency(range->second);
            }
        } else if (identifier == "OverviewScale") {
            // Any value other than "perRow" selects the shared scale.
            core().setPerRowScale(value == "perRow");
        } else if (identifier == "RecordingOverviewOpenViewer") {
            // The map figure's "Open in Viewer": at the cursor, else at the start.
            const auto& result = core().analysis();
            // The fallback is the start of the range the shown result was computed for, which can
            // differ from the range now set on the page. With a result starting at 10 s, a cursor
            // at 42.5 s opens the viewer at 42.5, and no cursor opens it at 10.
            const double start = result ? result->parameters.startTime : core().analysisRange().start;
            core().openViewer(core().cursorTime().value_or(start));
        }
    }
};

}  // namespace

// Gives null when the core is null or is another kind of page, so the caller has to check the
// result.
std::unique_ptr<PhoneModuleContent> makeChannelGroupContent(std::shared_ptr<ap::AnalysisModuleSetup> core,
                                                            std::optional<AnalysisRunRecord> savedRun) {
    // The cast pointer shares ownership with the one passed in, so the content works on the same
    // page object and not on a copy.
    auto page = std::dynamic_pointer_cast<ap::RegionalBandPowerComparisonPage>(core);
    if (!page) return nullptr;
    return std::make_unique<ChannelGroupContent>(ap::ResearchAnalysisModule::regionalBandPower,
                                                 std::move(page), std::move(savedRun));
}

// The page type cannot tell the timeline from the Time-Frequency Analysis, so the caller names the
// module. It is passed on unchecked, and only the page's type decides whether null is returned.
std::unique_ptr<PhoneModuleContent> makeTimelineContent(ap::ResearchAnalysisModule module,
                                                        std::shared_ptr<ap::AnalysisModuleSetup> core,
                                                        std::optional<AnalysisRunRecord> savedRun) {
    auto page = std::dynamic_pointer_cast<ap::BandPowerTimelinePage>(core);
    if (!page) return nullptr;
    return std::make_unique<TimelineContent>(module, std::move(page), std::move(savedRun));
}

// The same pattern as for the group comparison: the module is fixed here, and a core that is not
// an overview page gives null.
std::unique_ptr<PhoneModuleContent> makeOverviewContent(std::shared_ptr<ap::AnalysisModuleSetup> core,
                                                        std::optional<AnalysisRunRecord> savedRun) {
    auto page = std::dynamic_pointer_cast<ap::RecordingOverviewPage>(core);
    if (!page) return nullptr;
    return std::make_unique<OverviewContent>(ap::ResearchAnalysisModule::recordingOverview, std::move(page),
                                             std::move(savedRun));
}

}  // namespace nevo::compact
