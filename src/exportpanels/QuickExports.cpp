#include "exportpanels/QuickExports.h"

#include "analysis/AnalysisDataSources.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/SignalCsvExports.h"
#include "export/engine/ViewStateTexts.h"
#include "export/engine/WaveformExport.h"
#include "figures/FigureFiles.h"
#include "figures/WaveformFigure.h"
#include "model/common/ModelTexts.h"

namespace nevo::exportpanels {

std::string quickFigureTitle(const Recording& recording, const ExportWindowContext& context) {
    return recordingAnalysisLabel(recording) + " | " + clockText(context.startTime) + "\xE2\x80\x93" +
           clockText(context.startTime + context.duration);
}

std::string quickFigureFooter(const Recording& recording, const ExportWindowContext& context) {
    std::string footer;
    for (const std::string& part : ResearchExportEngine::waveformFigureNote(recording, context))
        footer += part + " | ";
    return footer + std::string(texts::quickFigureFooterEnd);
}

std::string_view quickExportTitle(ViewerQuickExport kind) {
    switch (kind) {
        case ViewerQuickExport::waveformPNG:
            return "Current Waveform PNG";
        case ViewerQuickExport::displayedWindowCSV:
            return "Displayed Window CSV";
        case ViewerQuickExport::figurePNG:
            return "Waveform Figure PNG";
        case ViewerQuickExport::figurePDF:
            return "Waveform Figure PDF";
    }
    return {};
}

ResearchExportArtifact makeQuickExport(ViewerQuickExport kind, const Recording& recording,
                                       const ExportWindowContext& context, const CancellationToken& cancel) {
    switch (kind) {
        case ViewerQuickExport::waveformPNG:
            return ResearchExportEngine::exportWaveformPNG(recording, context);
        case ViewerQuickExport::displayedWindowCSV:
            return ResearchExportEngine::exportDisplayedWindowCSV(recording, context, cancel);
        case ViewerQuickExport::figurePNG:
        case ViewerQuickExport::figurePDF: {
            const auto format = kind == ViewerQuickExport::figurePNG ? figures::FigureFormat::png
                                                                     : figures::FigureFormat::pdf;
            figures::WaveformFigureExporter exporter;
            exporter.title = quickFigureTitle(recording, context);
            exporter.footer = quickFigureFooter(recording, context);
            const auto url =
                ResearchExportEngine::exportFileURL(recording, "figure", figures::fileExtension(format));
            exporter.write(context, format, url);
            return ResearchExportArtifact::make(std::string(quickExportTitle(kind)), url);
        }
    }
    throw std::logic_error("unknown quick export");
}

QuickExportPanel::QuickExportPanel(ExportPanelContext context, Recording recording, ExportWindowContext w)
    : window(std::move(w)), context_(std::move(context)), recording_(std::move(recording)) {}

void QuickExportPanel::startExport(ViewerQuickExport kind) {
    if (window.traces.empty()) {
        status = std::string(texts::viewerStillLoading);
        return;
    }
    activeExport = kind;
    status = std::string(texts::generatingCurrentView);
    run_.start<ResearchExportArtifact>(
        context_.executor, lifetime_,
        [writers = context_.writers ? context_.writers : researchExportWriters(), kind,
         recording = recording_, window = window](const CancellationToken& cancel) {
            return writers->quickExport(kind, recording, window, cancel);
        },
        [this](ExportOutcome<ResearchExportArtifact> outcome) {
            if (outcome.result) {
                artifact = *outcome.result;
                status = std::string(texts::generatedLocally);
                if (offerSaveCopy) offerSaveCopy(*artifact);
            } else {
                status = errorText(outcome.error);
            }
            activeExport.reset();
            if (context_.onChange) context_.onChange();
        });
}

void QuickExportPanel::cancelExport() {
    status = std::string(texts::cancelling);
    run_.cancel();
}

}  // namespace nevo::exportpanels
