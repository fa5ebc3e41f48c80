/*
 * Chooses the QML model for a module by casting the shared page core to the page type that module
 * needs, then hands the pointer on to the new model. Both must fit: a core of another type, or a
 * null core, gives null just as an unlisted module does, so callers have to test the result.
 */
#include "compact/ui/analysis/PhoneGroupModuleModels.h"

#include "compact/ui/analysis/PhoneChannelGroupModuleModel.h"
#include "compact/ui/analysis/PhoneOverviewModuleModel.h"
#include "compact/ui/analysis/PhoneTimelineModuleModel.h"

namespace ap = nevo::analysispages;

QObject* makeGroupModuleModel(ap::ResearchAnalysisModule module,
                              const std::shared_ptr<ap::AnalysisModuleSetup>& core, QObject* parent) {
    switch (module) {
        case ap::ResearchAnalysisModule::regionalBandPower:
            if (auto page = std::dynamic_pointer_cast<ap::RegionalBandPowerComparisonPage>(core))
                return new PhoneChannelGroupModuleModel(std::move(page), parent);
            return nullptr;
        case ap::ResearchAnalysisModule::bandPowerTimeline:
        // Both modules run on the same timeline core, so one cast serves them.
        case ap::ResearchAnalysisModule::timeFrequency:
            if (auto page = std::dynamic_pointer_cast<ap::BandPowerTimelinePage>(core))
                return new PhoneTimelineModuleModel(std::move(page), {}, parent);
            return nullptr;
        case ap::ResearchAnalysisModule::recordingOverview:
            if (auto page = std::dynamic_pointer_cast<ap::RecordingOverviewPage>(core))
                return new PhoneOverviewModuleModel(std::move(page), parent);
            return nullptr;
        default:
            return nullptr;
    }
}
