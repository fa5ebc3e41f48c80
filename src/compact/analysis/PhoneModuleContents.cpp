#include "compact/analysis/PhoneModulePage.h"

namespace nevo::compact {

std::string ModuleSettingRow::chosenTitle() const {
    for (const auto& [value, title] : options)
        if (value == selection) return title;
    return {};
}

std::unique_ptr<PhoneModuleContent> makeModuleContent(
    analysispages::ResearchAnalysisModule module, std::shared_ptr<analysispages::AnalysisModuleSetup> core,
    std::optional<AnalysisRunRecord> savedRun) {
    if (!core) return nullptr;
    using Module = analysispages::ResearchAnalysisModule;
    switch (module) {
        case Module::timeDomain:
            return makeTimeDomainContent(std::move(core), std::move(savedRun));
        case Module::spectrogram:
            return makeSpectrogramContent(std::move(core), std::move(savedRun));
        case Module::aperiodicSpectralSlope:
            return makeAperiodicContent(std::move(core), std::move(savedRun));
        // The channel-group, band power timeline and Recording Overview contents go here.
        default:
            return nullptr;
    }
}

}  // namespace nevo::compact
