/*
 * Picks a small preview for a finished analysis and builds the figure for it. runGlance looks at
 * which result type the snapshot holds and sets the kind, title, note and channel indexes;
 * glanceFigure relies on that decision to fetch the matching result. A figure is built for
 * spectrograms and band power timelines only, so for a spectrum the GlanceFigure stays empty, with
 * height 0 and nothing drawn.
 */
#include "workspacepages/analysis/RunGlance.h"

#include "base/Numbers.h"
#include "figures/FigureAxes.h"

namespace nevo::workspacepages {

namespace {

// A template because the result types keep different channel structs. The list must not be empty,
// since front() is read in both cases; runGlance checks that first. Nineteen channels starting
// with Cz give "Cz, first of 19 channels".
template <class Channels>
std::string firstOfNote(const Channels& channels) {
    if (channels.size() == 1) return channels.front().channelLabel;
    return channels.front().channelLabel + ", first of " +
           numbers::integer(static_cast<std::int64_t>(channels.size())) + " channels";
}

}  // namespace

// Asks runGlance itself rather than testing the result again, so this answer can't drift from what
// the preview shows.
bool snapshotHasChannelResults(const CompletedAnalysisSnapshot& snapshot) {
    return runGlance(snapshot).kind != GlanceKind::none;
}

RunGlance runGlance(const CompletedAnalysisSnapshot& snapshot) {
    RunGlance glance;
    if (const auto* spectrum = std::get_if<PowerSpectrumAnalysis>(&snapshot.result())) {
        const auto& channels = spectrum->channelResults;
        if (channels.empty()) return glance;
        glance.kind = GlanceKind::spectrum;
        glance.title = "PSD Curve";
        // Six channels give the indexes 0 to 3 and the note "first 4 of 6 channels"; with four or
        // fewer all are listed.
        const std::size_t shown = std::min<std::size_t>(channels.size(), 4);
        glance.note =
            channels.size() <= 4
                ? std::string("saved result")
                : "first 4 of " + numbers::integer(static_cast<std::int64_t>(channels.size())) + " channels";
        for (std::size_t i = 0; i < shown; ++i) {
            glance.channels.push_back(i);
            glance.legend.push_back(channels[i].channelLabel);
        }
    } else if (const auto* spectrogram = std::get_if<SpectrogramAnalysis>(&snapshot.result())) {
        if (spectrogram->channelResults.empty()) return glance;
        glance.kind = GlanceKind::spectrogram;
        glance.title = "Spectrogram";
        glance.note = firstOfNote(spectrogram->channelResults);
        glance.channels = {0};
    } else if (const auto* timeline = std::get_if<BandPowerTimelineAnalysis>(&snapshot.result())) {
        if (timeline->channelResults.empty()) return glance;
        glance.kind = GlanceKind::timeline;
        glance.title = "Alpha Band Power";
        glance.note = firstOfNote(timeline->channelResults);
        glance.channels = {0};
    }
    return glance;
}

GlanceFigure glanceFigure(const CompletedAnalysisSnapshot& snapshot) {
    GlanceFigure figure;
    const RunGlance glance = runGlance(snapshot);
    if (glance.kind == GlanceKind::spectrogram) {
        // The spectrogram kind is set only after runGlance found this result type with at least
        // one channel, so std::get can't throw and front() is valid.
        const auto& channel = std::get<SpectrogramAnalysis>(snapshot.result()).channelResults.front();
        // Copies the channel result into shared ownership, so the heatmap's data does not depend
        // on the snapshot staying alive.
        figures::SpectrogramHeatmapFigure heatmap{std::make_shared<const SpectrogramChannelResult>(channel)};
        heatmap.figureHeight = kGlanceSpectrogramHeight;
        figure.spectrogram = std::move(heatmap);
    } else if (glance.kind == GlanceKind::timeline) {
        auto trend = figures::BandPowerTrendChart::of(std::get<BandPowerTimelineAnalysis>(snapshot.result()),
                                                      PowerSpectrumFrequencyBand::alpha,
                                                      PowerSpectrumDisplayMode::absolute);
        // Converts the shared time axis ticks to the chart's own tick type. The lambda captures
        // nothing, so it can outlive this call inside the returned figure.
        trend.ticks = [](int count, double start, double end) {
            std::vector<figures::TrendTick> out;
            for (auto& tick : FigureTimeAxis::ticks(count, start, end))
                out.push_back({tick.time, std::move(tick.label)});
            return out;
        };
        figure.trend = std::move(trend);
    }
    return figure;
}

// Tests the members in the same order as draw, so the height measured belongs to the figure that
// is painted.
double GlanceFigure::height(figures::Surface& surface, double width) const {
    if (spectrogram) return spectrogram->height(surface, width);
    if (trend) return trend->height(surface, width);
    return 0;
}

void GlanceFigure::draw(figures::Surface& surface, double width, bool dark) const {
    if (spectrogram)
        spectrogram->draw(surface, width, dark);
    else if (trend)
        trend->draw(surface, width, dark);
}

}  // namespace nevo::workspacepages
