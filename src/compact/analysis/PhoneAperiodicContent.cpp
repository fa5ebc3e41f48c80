// The compact Aperiodic / Spectral Slope Analysis page: the log-log spectrum of one chosen channel
// with its aperiodic fit and largest residual peak, the slope table (also on the Figures page),
// three data files, the figure channel, fit range and overlap settings and the channel picker.

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysispages/AperiodicSpectralSlopePage.h"
#include "base/Numbers.h"
#include "compact/analysis/PhoneModulePage.h"
#include "compact/charts/PhoneChartInk.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/charts/PhoneCharts.h"
#include "figures/FigureKit.h"

namespace nevo::compact {

namespace {

namespace ap = analysispages;

constexpr std::string_view kDataSourceChanged =
    "Data source changed. Recompute to update figures and tables.";
// settingRows sends these identifiers out with the rows and setSetting compares against them when
// a value comes back, so both sides must use the same constants.
constexpr std::string_view kFigureChannel = "AperiodicFigureChannel";
constexpr std::string_view kFitRange = "AperiodicFitRange";
constexpr std::string_view kOverlap = "AperiodicOverlap";
// Shared by the table itself and the figureTables entry in page, so both carry exactly the same
// title.
constexpr std::string_view kTableTitle = "Slope, Offset and Fit Quality";

// The list gives the segments their order and titles, and setSetting searches it to turn a value
// back into an option; an option missing here can be neither shown nor chosen.
const std::vector<std::pair<PowerSpectrumOverlapOption, std::string>>& overlapOptions() {
    static const std::vector<std::pair<PowerSpectrumOverlapOption, std::string>> options = {
        {PowerSpectrumOverlapOption::zero, "0%"},
        {PowerSpectrumOverlapOption::twentyFive, "25%"},
        {PowerSpectrumOverlapOption::fifty, "50%"},
        {PowerSpectrumOverlapOption::seventyFive, "75%"}};
    return options;
}

// The enumerator's number as text serves as the option's key. It is not parsed back: setSetting
// makes the key of each option again and compares.
std::string overlapValue(PowerSpectrumOverlapOption option) {
    return std::to_string(static_cast<int>(option));
}

// Lower and upper edges in Hz, in the order the setting offers them.
constexpr std::pair<double, double> kFitRanges[] = {{1, 45}, {2, 40}, {3, 30}, {1, 30}};

// The residual peak of greatest amplitude, the earliest among equals; none without peaks.
const AperiodicResidualPeak* largestPeak(const AperiodicChannelResult& channel) {
    // The strict comparison below keeps the earliest among equals: amplitudes 0.4, 0.7, 0.7 give
    // the second peak. The pointer refers into the channel's own list, so it may be used only
    // while that result is alive and unchanged.
    const AperiodicResidualPeak* best = nullptr;
    for (const auto& peak : channel.residualPeaks)
        if (!best || peak.amplitude > best->amplitude) best = &peak;
    return best;
}

// Presents the aperiodic page in compact form. Results and fit controls live in the shared page_,
// where setSetting writes and page reads; the figure channel is the one choice kept here, because
// it alters what is drawn and not what is computed.
class AperiodicContent final : public PhoneModuleCore<ap::AperiodicSpectralSlopePage> {
public:
    using PhoneModuleCore::PhoneModuleCore;

    // Builds the whole description afresh from the current result and controls at each call, so
    // nothing here has to be updated when either changes.
    ModulePage page() const override {
        const auto& result = page_->analysis();
        ModulePage out;
        out.channelLabels =
            channelLabelsOf(result ? result->parameters.selectedChannelLabels : std::vector<std::string>{});
        out.computingTitle = "Recomputing Spectral Slope";
        out.computingPhase =
            "Reading EDF window / applying selected data source / computing Welch PSD / fitting log-log "
            "slope";
        out.notices = standardNotices(kDataSourceChanged);
        out.safetyNotices = safetyNoticesOf(result);
        out.figureTables = {std::string(kTableTitle)};
        out.availableChannels = availableChannels();
        out.settings = settingRows();
        // The lines below dereference the result. Notices, channels and settings are filled in
        // above so that they are present before there is a result.
        if (!result) return out;
        // With a result that has no channels the figure is left out, while the table is still
        // added, with its columns and no rows.
        if (const auto shown = shownChannel())
            out.figures.push_back(figure(*result, result->channelResults[*shown]));
        out.tables.push_back(table(*result));
        out.files = {
            {"tablecells", "Tables as CSV", "Exponent, offset and fit of each channel", true,
             "AperiodicExport-csv", "csv"},
            {"curlybraces", "Results as JSON", std::nullopt, true, "AperiodicExport-json", "json"},
            {"folder", "All Results", "Figures, tables and the history in one folder", true,
             "AperiodicExport-all", "allResults"},
        };
        out.hasHistory = true;
        out.hasHandoff = true;  // the result's own range, channels and source
        return out;
    }

    // An unknown identifier, or a value that does not parse or match an option, leaves the
    // settings as they were.
    void setSetting(std::string_view identifier, std::string_view value) override {
        if (identifier == kFigureChannel) {
            if (const auto pick = numbers::parseInteger(value)) channelPick_ = static_cast<int>(*pick);
        } else if (identifier == kFitRange) {
            // Both edges are parsed before either is set, so an unreadable value cannot change one
            // and leave the other.
            if (const auto range = module_shell::frequencyRange(value)) {
                page_->setFitLowerHz(range->first);
                page_->setFitUpperHz(range->second);
            }
        } else if (identifier == kOverlap) {
            for (const auto& [option, title] : overlapOptions())
                if (overlapValue(option) == value) page_->setOverlap(option);
        }
    }

    // The channel result the figure shows: the pick clamped to the results; none without any.
    std::optional<std::size_t> shownChannel() const {
        const auto& result = page_->analysis();
        if (!result || result->channelResults.empty()) return std::nullopt;
        // The empty case has returned above, so last is at least 0, as clamp needs its lower bound
        // not above its upper. A pick of 5 with three results shows index 2; the stored pick
        // itself is not altered.
        const int last = static_cast<int>(result->channelResults.size()) - 1;
        return static_cast<std::size_t>(std::clamp(channelPick_, 0, last));
    }

private:
    std::vector<ModuleSettingRow> settingRows() const {
        std::vector<ModuleSettingRow> rows;
        const auto& result = page_->analysis();
        // One channel leaves nothing to choose, so the row appears from two results on.
        if (result && result->channelResults.size() >= 2) {
            ModuleSettingRow channel;
            channel.title = "Figure channel";
            channel.identifier = std::string(kFigureChannel);
            // The option's key is its index in channelResults, the number setSetting parses;
            // labels are for display, so two equal labels would still be separate choices.
            for (std::size_t i = 0; i < result->channelResults.size(); ++i)
                channel.options.emplace_back(std::to_string(i), result->channelResults[i].channelLabel);
            channel.selection = std::to_string(channelPick_);
            rows.push_back(std::move(channel));
        }
        ModuleSettingRow fit;
        fit.title = "Fit range";
        fit.identifier = std::string(kFitRange);
        for (const auto& [low, high] : kFitRanges)
            fit.options.emplace_back(module_shell::frequencyRangeKey(low, high),
                                     module_shell::frequencyRangeTitle(low, high));
        // Taken from the controls and not the last result, so a newly chosen range shows as
        // selected before anything is recomputed.
        fit.selection =
            module_shell::frequencyRangeKey(page_->controls().fitLowerHz, page_->controls().fitUpperHz);
        rows.push_back(std::move(fit));
        ModuleSettingRow overlap;
        overlap.kind = ModuleSettingRow::Kind::segment;
        overlap.title = "Overlap";
        overlap.identifier = std::string(kOverlap);
        for (const auto& [option, title] : overlapOptions())
            overlap.options.emplace_back(overlapValue(option), title);
        // Uses the same key function as the options, so the selection matches one of them when the
        // control holds a listed option.
        overlap.selection = overlapValue(page_->controls().overlap);
        rows.push_back(std::move(overlap));
        return rows;
    }

    charts::PhoneFigure figure(const AperiodicSpectralSlopeAnalysis& result,
                               const AperiodicChannelResult& channel) const {
        // The range the result was computed with. Line and caption use it, so they describe the
        // fit that was made even after the fit setting has been changed.
        const auto& range = result.parameters.fitRange;
        charts::PhoneLogLogChart chart;
        for (const auto& point : channel.fitPoints) chart.points.push_back({point.frequency, point.logPSD});
        chart.colour = charts::ink::series(0);
        // Filled by position: offset, exponent, then the lower and upper edges of the fit.
        chart.fit = charts::PhoneLogLogChart::Fit{channel.offset, channel.spectralExponent, range.lowerHz,
                                                  range.upperHz};
        // Without residual peaks the chart's peak stays unset and no label is made.
        if (const auto* peak = largestPeak(channel))
            chart.peak =
                charts::PhoneLogLogChart::Peak{peak->frequency, module_shell::peakLabel(peak->frequency)};
        // At least 45: the offered fit ranges end at 30, 40 or 45 and all give 45, so switching
        // between them leaves this value alone. Just a higher upper edge would raise it.
        chart.upper = std::max(page_->controls().fitUpperHz, 45.0);
        // The chart is moved into the figure here, so its points, fit, peak and upper value must
        // all be set before this line.
        charts::PhoneFigure figure = charts::figureOf("Log-log PSD Fit", 210, std::move(chart));
        figure.caption = "Frequency in Hz, log | log10 PSD | fit " + figures::tickLabelText(range.lowerHz) +
                         " to " + figures::tickLabelText(range.upperHz) + " Hz";
        figure.info =
            "The spectrum on logarithmic axes. The dashed line is the aperiodic fit; the shaded area above "
            "it is a "
            "peak such as alpha.";
        figure.legend = {{channel.channelLabel, charts::ink::series(0), false},
                         {"Aperiodic fit", charts::ink::primaryText(), true},
                         {"Residual peak", charts::ink::series(0).withAlpha(0.35), false}};
        figure.accessibleName = "Log-log PSD fit of " + channel.channelLabel;
        return figure;
    }

    static charts::PhoneSheetTable table(const AperiodicSpectralSlopeAnalysis& result) {
        charts::PhoneSheetTable table;
        table.title = std::string(kTableTitle);
        table.caption = "per channel";
        table.columns = {"Exponent", "Offset", "R²", "Peak"};
        // One row per channel result, in result order, whichever channel the figure shows.
        for (const auto& channel : result.channelResults) {
            const auto* peak = largestPeak(channel);
            // The cells follow the order of the columns above. The peak is the one largestPeak
            // picks for the figure too, so both name the same frequency; 10 reads "10.0 Hz" and a
            // channel without peaks reads "None".
            table.rows.push_back({channel.channelLabel,
                                  {module_shell::decimalText(channel.spectralExponent, 2),
                                   module_shell::decimalText(channel.offset, 2),
                                   module_shell::decimalText(channel.rSquared, 2),
                                   peak ? numbers::fixed(peak->frequency, 1) + " Hz" : std::string("None")}});
        }
        return table;
    }

    // An index into channelResults, starting at the first. It may lie outside a later, shorter
    // result, so read it through shownChannel when indexing.
    int channelPick_ = 0;
};

}  // namespace

std::unique_ptr<PhoneModuleContent> makeAperiodicContent(std::shared_ptr<ap::AnalysisModuleSetup> core,
                                                         std::optional<AnalysisRunRecord> savedRun) {
    // The cast yields null when core holds another kind of page or nothing, and the function then
    // returns null, so a caller must test what it gets. On success the content shares ownership of
    // the page with the caller.
    auto page = std::dynamic_pointer_cast<ap::AperiodicSpectralSlopePage>(core);
    if (!page) return nullptr;
    return std::make_unique<AperiodicContent>(ap::ResearchAnalysisModule::aperiodicSpectralSlope,
                                              std::move(page), std::move(savedRun));
}

}  // namespace nevo::compact
