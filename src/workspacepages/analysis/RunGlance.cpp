#include "workspacepages/analysis/RunGlance.h"

#include "base/Numbers.h"

namespace nevo::workspacepages {

namespace {

template <class Channels>
std::string firstOfNote(const Channels& channels) {
    if (channels.size() == 1) return channels.front().channelLabel;
    return channels.front().channelLabel + ", first of " +
           numbers::integer(static_cast<std::int64_t>(channels.size())) + " channels";
}

}  // namespace

bool snapshotHasChannelResults(const CompletedAnalysisSnapshot& snapshot) {
    return runGlance(snapshot).kind != GlanceKind::none;
}

RunGlance runGlance(const CompletedAnalysisSnapshot& snapshot) {
    RunGlance glance;
    if (const auto* spectrum = std::get_if<PowerSpectrumAnalysis>(&snapshot.result)) {
        const auto& channels = spectrum->channelResults;
        if (channels.empty()) return glance;
        glance.kind = GlanceKind::spectrum;
        glance.title = "PSD Curve";
        const std::size_t shown = std::min<std::size_t>(channels.size(), 4);
        glance.note =
            channels.size() <= 4
                ? std::string("saved result")
                : "first 4 of " + numbers::integer(static_cast<std::int64_t>(channels.size())) + " channels";
        for (std::size_t i = 0; i < shown; ++i) {
            glance.channels.push_back(i);
            glance.legend.push_back(channels[i].channelLabel);
        }
    } else if (const auto* spectrogram = std::get_if<SpectrogramAnalysis>(&snapshot.result)) {
        if (spectrogram->channelResults.empty()) return glance;
        glance.kind = GlanceKind::spectrogram;
        glance.title = "Spectrogram";
        glance.note = firstOfNote(spectrogram->channelResults);
        glance.channels = {0};
    } else if (const auto* timeline = std::get_if<BandPowerTimelineAnalysis>(&snapshot.result)) {
        if (timeline->channelResults.empty()) return glance;
        glance.kind = GlanceKind::timeline;
        glance.title = "Alpha Band Power";
        glance.note = firstOfNote(timeline->channelResults);
        glance.channels = {0};
    }
    return glance;
}

}  // namespace nevo::workspacepages
