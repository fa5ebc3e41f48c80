// The compact Time-Domain Signal Metrics page: the RMS bars and the amplitude ranges of the
// channels, the Signal Metrics table (also on the Figures page), three data files and the channel
// picker.

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysispages/TimeDomainMetricsPage.h"
#include "base/Numbers.h"
#include "compact/analysis/PhoneModulePage.h"
#include "compact/charts/PhoneChartInk.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/charts/PhoneCharts.h"
#include "figures/FigureKit.h"
#include "figures/FigureRangeRows.h"

namespace nevo::compact {

namespace {

namespace ap = analysispages;

constexpr std::string_view kDataSourceChanged =
    "Data source changed. Recompute to update figures and tables.";
// Limits the range figure only. The summary bars and the table still take in the channels beyond
// it.
constexpr std::size_t kRangeRowsShown = 24;

// Keeps no state of its own. The figure and table builders are static and depend only on the
// result they are given, and page() puts their output together.
class TimeDomainContent final : public PhoneModuleCore<ap::TimeDomainMetricsPage> {
public:
    using PhoneModuleCore::PhoneModuleCore;

    // Without a result the page still has its labels, notices, channel picker and table layout.
    // The figures, table, files and the history and handoff flags follow only after the check
    // below.
    ModulePage page() const override {
        const auto& result = page_->analysis();
        ModulePage out;
        out.channelLabels =
            channelLabelsOf(result ? result->parameters.selectedChannelLabels : std::vector<std::string>{});
        out.computingTitle = "Recomputing Time-Domain Signal Metrics";
        out.computingPhase = "Reading EDF window / applying selected data source";
        out.notices = standardNotices(kDataSourceChanged);
        out.safetyNotices = safetyNoticesOf(result);
        // The key here and the name in figureTables must equal the title set in metricsTable, or
        // the layout finds no table. There is one weight for each of the four columns, in their
        // order.
        out.tableWeights["Signal Metrics"] = {1, 1.25, 1, 1};
        out.figureTables = {"Signal Metrics"};
        out.availableChannels = availableChannels();
        if (!result) return out;
        out.figures.push_back(summaryFigure(*result));
        out.figures.push_back(rangeFigure(*result));
        out.tables.push_back(metricsTable(*result));
        out.files = {
            {"tablecells", "Tables as CSV", "Every metric of each channel", true, "TimeDomainExport-csv",
             "csv"},
            {"curlybraces", "Results as JSON", std::nullopt, true, "TimeDomainExport-json", "json"},
            {"folder", "All Results", "Figures, tables and the history in one folder", true,
             "TimeDomainExport-all", "allResults"},
        };
        out.hasHistory = true;
        out.hasHandoff = true;  // the result's own range, channels and source
        return out;
    }

    // One bar per channel, all in the first series colour. The chart must be complete before
    // figureOf, which takes it over by move.
    static charts::PhoneFigure summaryFigure(const TimeDomainAnalysis& result) {
        charts::PhoneRowBarChart chart;
        for (const auto& channel : result.channelResults)
            if (std::isfinite(channel.rmsAmplitude))
                chart.rows.push_back(
                    {channel.channelLabel, channel.rmsAmplitude, std::nullopt, charts::ink::series(0)});
        chart.format = [](double v) { return numbers::fixed(v, 1); };
        // The height is 17 points for each channel of the result plus 20, so eight channels take
        // 156.
        charts::PhoneFigure figure =
            charts::figureOf("Amplitude Summary",
                             17.0 * static_cast<double>(result.channelResults.size()) + 20, std::move(chart));
        figure.caption = "RMS in µV | per channel";
        figure.info = "The root mean square amplitude of each channel over the range.";
        figure.accessibleName = "Amplitude summary, RMS in µV";
        return figure;
    }

    // The kit's range rows: each channel's lowest value left of zero and its highest right of it,
    // a bar when the value lies on its own side and a marker when it does not, the values beside.
    static charts::PhoneFigure rangeFigure(const TimeDomainAnalysis& result) {
        figures::FigureRangeRows rows;
        rows.look = figures::FigureBarsLook::phone();
        std::string spoken;
        // The drawn rows and the spoken text are filled in the same loop, so both stop at the same
        // channel.
        for (std::size_t i = 0; i < result.channelResults.size() && i < kRangeRowsShown; ++i) {
            const auto& channel = result.channelResults[i];
            rows.rows.push_back({channel.channelLabel, channel.minimumAmplitude, channel.maximumAmplitude});
            // The separator goes before every entry but the first, which gives "A lowest -42,
            // highest 37; B lowest -30, highest 28" for two channels named A and B.
            if (!spoken.empty()) spoken += "; ";
            spoken += channel.channelLabel + " lowest " + numbers::fixed(channel.minimumAmplitude, 0) +
                      ", highest " + numbers::fixed(channel.maximumAmplitude, 0);
        }
        charts::PhoneFigure figure;
        figure.title = "Amplitude Range";
        // The row count must be read before the next statement moves the rows away.
        figure.height = figures::FigureRangeRows::height(rows.rows.size());
        // Shared ownership lets copies of the draw closure use one set of rows, which also
        // outlives this function.
        auto shared = std::make_shared<const figures::FigureRangeRows>(std::move(rows));
        figure.draw = [shared](charts::PhoneChartSurface& surface, charts::Size size) {
            // Dark mode is asked of the surface at each drawing and not stored, so one figure
            // suits both a light and a dark surface.
            const bool dark = surface.dark();
            charts::drawFigureKit(surface,
                                  [&](figures::Surface& kit) { shared->draw(kit, size.width, dark); });
        };
        figure.caption = "Min / max amplitude in µV";
        figure.info =
            "Each channel's lowest and highest value in the range: the lowest to the left of zero, the "
            "highest "
            "to the right.";
        figure.legend = {{"Lowest", figures::ink::lowest(), false},
                         {"Highest", figures::ink::highest(), false}};
        figure.accessibleName = "Amplitude range, µV";
        figure.accessibleValue = std::move(spoken);
        return figure;
    }

    static charts::PhoneSheetTable metricsTable(const TimeDomainAnalysis& result) {
        charts::PhoneSheetTable table;
        table.title = "Signal Metrics";
        table.caption = "per channel";
        table.columns = {"RMS", "Peak to peak", "Variance", "Zero cross."};
        for (const auto& channel : result.channelResults) {
            const double variance = channel.variance;
            // From 100 upwards the variance drops its decimal, so 1234.56 is shown with none and
            // 45.67 with one. The test uses the value before rounding, so 99.96 still gets one
            // decimal. A value that is not finite takes the one-decimal path.
            const int varianceDigits = std::isfinite(variance) && std::abs(variance) >= 100 ? 0 : 1;
            // A rate that is not a number reads "Unavailable", as the other cells do.
            const std::string crossings = std::isfinite(channel.zeroCrossingRate)
                                              ? numbers::fixed(channel.zeroCrossingRate, 1) + " /s"
                                              : std::string("Unavailable");
            // The cells must stay in the order of the columns above, which is also the order of
            // the weights in page().
            table.rows.push_back({channel.channelLabel,
                                  {module_shell::decimalText(channel.rmsAmplitude, 1),
                                   module_shell::decimalText(channel.peakToPeakAmplitude, 1),
                                   module_shell::decimalText(variance, varianceDigits), crossings}});
        }
        return table;
    }
};

}  // namespace

// Returns null when the setup is null or is not the time-domain page, so the caller must check
// before use. The saved run is moved on into the content.
std::unique_ptr<PhoneModuleContent> makeTimeDomainContent(std::shared_ptr<ap::AnalysisModuleSetup> core,
                                                          std::optional<AnalysisRunRecord> savedRun) {
    auto page = std::dynamic_pointer_cast<ap::TimeDomainMetricsPage>(core);
    if (!page) return nullptr;
    return std::make_unique<TimeDomainContent>(ap::ResearchAnalysisModule::timeDomain, std::move(page),
                                               std::move(savedRun));
}

}  // namespace nevo::compact
