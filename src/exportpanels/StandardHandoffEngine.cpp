// The Research Handoff panel's engine over the analysis loader and the engine's own writer (a file
// of its own, so that code using the panel with another engine links neither).
#include "exportpanels/ResearchHandoffPanel.h"

namespace nevo::exportpanels {

namespace {

class StandardHandoffEngine final : public HandoffEngine {
public:
    AnalysisSignalLoader::LoadedWindow load(const Recording& recording, const LoadRequest& request,
                                            const CancellationToken& cancel) override {
        const PreprocessingRun* run = request.preprocessingRun ? &*request.preprocessingRun : nullptr;
        return AnalysisSignalLoader::loadWindow(
            recording, request.file, request.header, request.channelIndexes, request.start, request.duration,
            request.montage, request.filter, request.dataSource, run, cancel);
    }
    ResearchExportArtifact write(const Recording& recording, const ExportWindowContext& window,
                                 const ResearchExportEngine::ResearchHandoffInputs& inputs,
                                 const CancellationToken& cancel) override {
        return ResearchExportEngine::generateResearchHandoff(recording, window, inputs, cancel);
    }
};

}  // namespace

std::shared_ptr<HandoffEngine> standardHandoffEngine() {
    return std::make_shared<StandardHandoffEngine>();
}

}  // namespace nevo::exportpanels
