/*
 * Maps a module's kind to the page class that implements it and returns the page through the
 * shared AnalysisModuleSetup interface, so the caller needs no page type. Context, saved run and
 * host are moved into the chosen page's make function, which leaves this function nothing to reuse
 * afterwards.
 */
#include "analysispages/AnalysisModuleCores.h"

#include "analysispages/AperiodicSpectralSlopePage.h"
#include "analysispages/BandPowerTimelinePage.h"
#include "analysispages/PowerSpectrumPage.h"
#include "analysispages/RecordingOverviewPage.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "analysispages/SpectrogramPage.h"
#include "analysispages/TimeDomainMetricsPage.h"

namespace nevo::analysispages {

std::shared_ptr<AnalysisModuleSetup> makeModuleCore(ResearchAnalysisKind module,
                                                    AnalysisLaunchContext context,
                                                    std::optional<AnalysisRunRecord> savedRun,
                                                    AnalysisPageContext host) {
    using Kind = ResearchAnalysisKind;
    // Each case returns at once, so the arguments are moved from once at most. A new kind needs
    // its own case, or it ends in the null return below.
    switch (module) {
        case Kind::timeDomain:
            return TimeDomainMetricsPage::make(std::move(context), std::move(savedRun), std::move(host));
        case Kind::spectrogram:
            return SpectrogramPage::make(std::move(context), std::move(savedRun), std::move(host));
        case Kind::aperiodicSpectralSlope:
            return AperiodicSpectralSlopePage::make(std::move(context), std::move(savedRun), std::move(host));
        case Kind::regionalBandPower:
            return RegionalBandPowerComparisonPage::make(std::move(context), std::move(savedRun),
                                                         std::move(host));
        // Two kinds share this page, so the kind is passed along to tell it which one was asked
        // for.
        case Kind::bandPowerTimeline:
        case Kind::timeFrequency:
            return BandPowerTimelinePage::make(std::move(context), module, std::move(savedRun),
                                               std::move(host));
        case Kind::powerSpectrum:
            return PowerSpectrumPage::make(std::move(context), PowerSpectrumSubanalysis::fullSpectrum, true,
                                           std::move(savedRun), std::move(host));
        case Kind::recordingOverview:
            return RecordingOverviewPage::make(std::move(context), std::move(savedRun), std::move(host));
    }
    // Reached only by a value that matches no case; a caller that may pass one must check for
    // null.
    return nullptr;
}

}  // namespace nevo::analysispages
