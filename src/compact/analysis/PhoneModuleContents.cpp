/*
 * Connects the generic module page to the single modules: it picks the content class for a module
 * and gathers a page's figures and tables for the figure files and printing. The core and the
 * saved run are moved into the chosen maker, so the caller's own copies are handed on, not shared.
 */
#include "compact/analysis/PhoneModulePage.h"

#include "analysis/AnalysisDataSources.h"

namespace nevo::compact {

std::string ModuleSettingRow::chosenTitle() const {
    // Values are compared exactly and in option order, so with duplicate values the first title
    // wins.
    for (const auto& [value, title] : options)
        if (value == selection) return title;
    return {};
}

charts::PhoneFigurePageContent filePageOf(const PhoneModuleContent& content, const ModulePage& page,
                                          const std::vector<PreprocessingRun>& runs) {
    const Recording& recording = content.setup().recording();
    charts::PhoneFigurePageContent out;
    out.title = std::string(analysispages::moduleTitle(content.module()));
    // The labels come from the built page and the source from the core's selection, so page and
    // content have to belong to the same state.
    out.subtitle = module_shell::scopeLine(
        recordingAnalysisLabel(recording), page.channelLabels,
        module_shell::sourceText(recording, runs, content.setup().selectedDataSourceID()));
    out.figures = page.figures;
    out.tables = page.tables;
    return out;
}

std::unique_ptr<PhoneModuleContent> makeModuleContent(
    analysispages::ResearchAnalysisModule module, std::shared_ptr<analysispages::AnalysisModuleSetup> core,
    std::optional<AnalysisRunRecord> savedRun) {
    // Tested before the switch, so no maker is called with a null core.
    if (!core) return nullptr;
    using Module = analysispages::ResearchAnalysisModule;
    switch (module) {
        case Module::timeDomain:
            return makeTimeDomainContent(std::move(core), std::move(savedRun));
        case Module::spectrogram:
            return makeSpectrogramContent(std::move(core), std::move(savedRun));
        case Module::aperiodicSpectralSlope:
            return makeAperiodicContent(std::move(core), std::move(savedRun));
        case Module::regionalBandPower:
            return makeChannelGroupContent(std::move(core), std::move(savedRun));
        case Module::bandPowerTimeline:
        // One content serves both modules, so the module is passed along to tell them apart.
        case Module::timeFrequency:
            return makeTimelineContent(module, std::move(core), std::move(savedRun));
        case Module::recordingOverview:
            return makeOverviewContent(std::move(core), std::move(savedRun));
        default:
            // Callers have to check for null: a module without a case here has no compact content.
            return nullptr;
    }
}

}  // namespace nevo::compact
