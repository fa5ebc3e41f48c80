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

namespace nevo::compact {

namespace {

namespace ap = analysispages;
using charts::DynamicColour;
using charts::PhoneChartFont;
using charts::PhoneChartSurface;
using charts::TextAnchor;

constexpr std::string_view kDataSourceChanged =
    "Data source changed. Recompute to update figures and tables.";
constexpr std::string_view kMinus = "\xE2\x88\x92";
constexpr std::size_t kRangeRowsShown = 24;

DynamicColour lowestColour() {
    return {figures::Colour{0xE0 / 255.0, 0x85 / 255.0, 0x1A / 255.0, 1},
            figures::Colour{0xFF / 255.0, 0xA2 / 255.0, 0x4D / 255.0, 1}};
}
DynamicColour highestColour() {
    return charts::ink::series(0);
}

// The amplitude ranges: one row of 25 pt per channel, the lowest value as a bar left of zero and
// the highest right of it, on a scale symmetric around zero, its ends labelled under the rows.
struct RangeRows {
    struct Row {
        std::string name;
        double lowest = 0;
        double highest = 0;
    };
    std::vector<Row> rows;

    static constexpr double kPitch = 25;
    double height() const { return kPitch * static_cast<double>(rows.size()) + 22; }

    void draw(PhoneChartSurface& surface, double width) const {
        double names = 0;
        double extent = 0;
        for (const Row& row : rows) {
            names = std::max(names, PhoneChartFont::rowName.width(row.name));
            if (std::isfinite(row.lowest)) extent = std::max(extent, std::abs(row.lowest));
            if (std::isfinite(row.highest)) extent = std::max(extent, std::abs(row.highest));
        }
        if (!(extent > 0)) extent = 1;
        const std::vector<double> ticks = figures::niceTickValues(extent);
        if (!ticks.empty()) extent = std::max(extent, ticks.back());
        const double left = std::min(names + 10, width * 0.4);
        const double area = std::max(width - left - 8, 1.0);
        const double zero = left + area / 2;
        const auto x = [&](double v) { return zero + v / extent * (area / 2); };
        const double bottom = kPitch * static_cast<double>(rows.size());
        surface.stroke(charts::linePath({zero, 0}, {zero, bottom}), charts::ink::axis(), 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const double centre = (static_cast<double>(i) + 0.5) * kPitch;
            surface.text(row.name, PhoneChartFont::rowName, charts::ink::label(), TextAnchor::trailing,
                         {left - 8, centre + 3.5});
            if (std::isfinite(row.lowest) && row.lowest < 0)
                surface.fill(
                    charts::roundedRectPath({x(row.lowest), centre - 6, zero - x(row.lowest), 12}, 3),
                    lowestColour());
            if (std::isfinite(row.highest) && row.highest > 0)
                surface.fill(charts::roundedRectPath({zero, centre - 6, x(row.highest) - zero, 12}, 3),
                             highestColour());
        }
        const auto label = [&](double v) {
            const std::string text = figures::tickLabelText(std::abs(v));
            return v < 0 ? std::string(kMinus) + text : text;
        };
        surface.text(label(-extent), PhoneChartFont::tick, charts::ink::tick(), TextAnchor::leading,
                     {left, bottom + 14});
        surface.text("0", PhoneChartFont::tick, charts::ink::tick(), TextAnchor::centre, {zero, bottom + 14});
        surface.text(label(extent), PhoneChartFont::tick, charts::ink::tick(), TextAnchor::trailing,
                     {left + area, bottom + 14});
    }
};

class TimeDomainContent final : public PhoneModuleCore<ap::TimeDomainMetricsPage> {
public:
    using PhoneModuleCore::PhoneModuleCore;

    ModulePage page() const override {
        const auto& result = page_->analysis();
        ModulePage out;
        out.channelLabels =
            channelLabelsOf(result ? result->parameters.selectedChannelLabels : std::vector<std::string>{});
        out.computingTitle = "Recomputing Time-Domain Signal Metrics";
        out.computingPhase = "Reading EDF window / applying selected data source";
        out.notices = standardNotices(kDataSourceChanged);
        out.safetyNotices = safetyNoticesOf(result);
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

    static charts::PhoneFigure summaryFigure(const TimeDomainAnalysis& result) {
        charts::PhoneRowBarChart chart;
        for (const auto& channel : result.channelResults)
            if (std::isfinite(channel.rmsAmplitude))
                chart.rows.push_back(
                    {channel.channelLabel, channel.rmsAmplitude, std::nullopt, charts::ink::series(0)});
        chart.format = [](double v) { return numbers::fixed(v, 1); };
        charts::PhoneFigure figure =
            charts::figureOf("Amplitude Summary",
                             17.0 * static_cast<double>(result.channelResults.size()) + 20, std::move(chart));
        figure.caption = "RMS in µV | per channel";
        figure.info = "The root mean square amplitude of each channel over the range.";
        figure.accessibleName = "Amplitude summary, RMS in µV";
        return figure;
    }

    static charts::PhoneFigure rangeFigure(const TimeDomainAnalysis& result) {
        RangeRows rows;
        std::string spoken;
        for (std::size_t i = 0; i < result.channelResults.size() && i < kRangeRowsShown; ++i) {
            const auto& channel = result.channelResults[i];
            rows.rows.push_back({channel.channelLabel, channel.minimumAmplitude, channel.maximumAmplitude});
            if (!spoken.empty()) spoken += "; ";
            spoken += channel.channelLabel + " lowest " + numbers::fixed(channel.minimumAmplitude, 0) +
                      ", highest " + numbers::fixed(channel.maximumAmplitude, 0);
        }
        const double height = rows.height();
        charts::PhoneFigure figure = charts::figureOf("Amplitude Range", height, std::move(rows));
        figure.caption = "Min / max amplitude in µV";
        figure.info =
            "Each channel's lowest and highest value in the range: the lowest to the left of zero, the "
            "highest "
            "to the right.";
        figure.legend = {{"Lowest", lowestColour(), false}, {"Highest", highestColour(), false}};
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
            const int varianceDigits = std::isfinite(variance) && std::abs(variance) >= 100 ? 0 : 1;
            // A rate that is not a number reads "Unavailable", as the other cells do.
            const std::string crossings = std::isfinite(channel.zeroCrossingRate)
                                              ? numbers::fixed(channel.zeroCrossingRate, 1) + " /s"
                                              : std::string("Unavailable");
            table.rows.push_back({channel.channelLabel,
                                  {module_shell::decimalText(channel.rmsAmplitude, 1),
                                   module_shell::decimalText(channel.peakToPeakAmplitude, 1),
                                   module_shell::decimalText(variance, varianceDigits), crossings}});
        }
        return table;
    }
};

}  // namespace

std::unique_ptr<PhoneModuleContent> makeTimeDomainContent(std::shared_ptr<ap::AnalysisModuleSetup> core,
                                                          std::optional<AnalysisRunRecord> savedRun) {
    auto page = std::dynamic_pointer_cast<ap::TimeDomainMetricsPage>(core);
    if (!page) return nullptr;
    return std::make_unique<TimeDomainContent>(ap::ResearchAnalysisModule::timeDomain, std::move(page),
                                               std::move(savedRun));
}

}  // namespace nevo::compact
