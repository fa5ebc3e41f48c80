/*
 * Picks the page model class for an analysis module and connects it to the host's model, executor
 * and openers. An inspector page takes the same path after one more step: the viewer's window,
 * filter, rows and selection become a launch context, which goes through makeAnalysisPageModel().
 * Both makers return null for a module that hasAnalysisPage() rejects.
 */
#include "analysispages/ui/AnalysisPageHosts.h"

#include <QPointer>
#include <set>
#include <string>
#include <vector>

#include "analysispages/ui/PowerSpectrumPageModel.h"
#include "analysispages/ui/RecordingOverviewPageModel.h"
#include "analysispages/ui/AperiodicSpectralSlopePageModel.h"
#include "analysispages/ui/RegionalBandPowerComparisonPageModel.h"
#include "analysispages/ui/SpectrogramPageModel.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "analysispages/ui/BandPowerTimelinePageModel.h"
#include "viewer/panels/ViewerInspector.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "workspace/ViewerSession.h"

// Must stay in step with the branches of makeAnalysisPageModel(): a module added here without a
// branch there would open as a BandPowerTimelinePageModel.
bool hasAnalysisPage(nevo::ResearchAnalysisKind module) {
    using nevo::ResearchAnalysisKind;
    return module == ResearchAnalysisKind::timeDomain || module == ResearchAnalysisKind::powerSpectrum ||
           module == ResearchAnalysisKind::recordingOverview ||
           module == ResearchAnalysisKind::bandPowerTimeline ||
           module == ResearchAnalysisKind::timeFrequency ||
           module == ResearchAnalysisKind::aperiodicSpectralSlope ||
           module == ResearchAnalysisKind::spectrogram || module == ResearchAnalysisKind::regionalBandPower;
}

QObject* makeAnalysisPageModel(nevo::ResearchAnalysisKind module, nevo::AnalysisLaunchContext context,
                               const AnalysisPageHostContext& host, QObject* owner) {
    // Tested before the context is moved from, and before a page is made that would lack its model
    // or executor.
    if (!host.model || !host.executor || !hasAnalysisPage(module)) return nullptr;
    if (module == nevo::ResearchAnalysisKind::powerSpectrum) {
        auto* page = new PowerSpectrumPageModel(std::move(context), host.model, host.executor, owner);
        page->setPageOpener(host.openPage);
        return page;
    }
    if (module == nevo::ResearchAnalysisKind::recordingOverview) {
        // The one page here that also takes the recording opener.
        auto* page = new RecordingOverviewPageModel(std::move(context), host.model, host.executor, owner,
                                                    host.openRecording);
        page->setPageOpener(host.openPage);
        return page;
    }
    if (module == nevo::ResearchAnalysisKind::timeDomain) {
        auto* page = new TimeDomainMetricsPageModel(std::move(context), host.model, host.executor, owner);
        page->setPageOpener(host.openPage);
        return page;
    }
    if (module == nevo::ResearchAnalysisKind::aperiodicSpectralSlope) {
        auto* page =
            new AperiodicSpectralSlopePageModel(std::move(context), host.model, host.executor, owner);
        page->setPageOpener(host.openPage);
        return page;
    }
    if (module == nevo::ResearchAnalysisKind::spectrogram) {
        auto* page = new SpectrogramPageModel(std::move(context), host.model, host.executor, owner);
        page->setPageOpener(host.openPage);
        return page;
    }
    if (module == nevo::ResearchAnalysisKind::regionalBandPower) {
        auto* page =
            new RegionalBandPowerComparisonPageModel(std::move(context), host.model, host.executor, owner);
        page->setPageOpener(host.openPage);
        return page;
    }
    // Two of the accepted modules reach this line, bandPowerTimeline and timeFrequency. They share
    // this class, so it's the only one that is told its module.
    auto* page = new BandPowerTimelinePageModel(std::move(context), module, host.model, host.executor, owner);
    page->setPageOpener(host.openPage);
    return page;
}

QObject* makeInspectorAnalysisPageModel(nevo::ResearchAnalysisKind module, ViewerModel& viewer,
                                        const AnalysisPageHostContext& host, QObject* owner) {
    const nevo::Recording* recording = viewer.recording();
    // Without a recording in the viewer there is nothing to launch on; the host's model and
    // executor are checked later, in makeAnalysisPageModel().
    if (!recording || !hasAnalysisPage(module)) return nullptr;
    std::vector<nevo::panels::InspectorRow> displayed;
    std::set<std::string> selected;
    // Lists every row in the viewer's order and gathers the selected ones by trace id: rows A, B
    // and C with B selected give three displayed entries and the set {B}.
    for (const ViewerModel::Row& row : viewer.rows()) {
        displayed.push_back({row.traceId, row.channelIndex});
        if (row.isSelected) selected.insert(row.traceId);
    }
    nevo::FilterSettings filter;
    // With no session, or a session without filter settings, the default FilterSettings go into
    // the context.
    if (const nevo::ViewerSession* session = viewer.session(); session && session->filterSettings)
        filter = *session->filterSettings;
    // The window's start and duration are passed as plain values read now, so scrolling the viewer
    // later doesn't alter these arguments. The callback works the other way and lets the receiver
    // move the viewer's window to a given second.
    auto context = nevo::panels::inspectorLaunchContext(
        module, *recording, viewer.paging()->windowStart(), viewer.paging()->windowDuration(), filter,
        displayed, selected, [screen = QPointer<ViewerModel>(&viewer)](double seconds) {
            // The callback can outlive the viewer; the QPointer is null by then and the call does
            // nothing.
            if (screen) screen->paging()->setWindowStart(seconds);
        });
    return makeAnalysisPageModel(module, std::move(context), host, owner);
}
