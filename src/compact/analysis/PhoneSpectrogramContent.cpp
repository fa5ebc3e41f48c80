// The compact Spectrogram page: one time-frequency heat map per channel with its colour bar, the
// Spectrogram table, two data files, the overlap setting and the channel picker.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "analysispages/SpectrogramPage.h"
#include "base/Numbers.h"
#include "compact/analysis/PhoneModulePage.h"
#include "compact/charts/PhoneCharts.h"
#include "figures/FigureKit.h"
#include "figures/RecordingOverviewImages.h"

namespace nevo::compact {

namespace {

namespace ap = analysispages;

constexpr std::string_view kDataSourceChanged = "Data source changed. Recompute to update the spectrogram.";
// page() puts this identifier on the overlap row and setSetting compares against it, so both must
// use the same constant.
constexpr std::string_view kOverlap = "SpectrogramOverlap";

// Built once on first use and kept for the life of the program, so the returned reference stays
// valid. The order here is the order of the segments on the screen.
const std::vector<std::pair<PowerSpectrumOverlapOption, std::string>>& overlapOptions() {
    static const std::vector<std::pair<PowerSpectrumOverlapOption, std::string>> options = {
        {PowerSpectrumOverlapOption::zero, "0%"},
        {PowerSpectrumOverlapOption::twentyFive, "25%"},
        {PowerSpectrumOverlapOption::fifty, "50%"},
        {PowerSpectrumOverlapOption::seventyFive, "75%"}};
    return options;
}

// The enum's number as text is the value of an option. The option list, the current selection and
// the match in setSetting all use it, so a choice finds its way back to the same option.
std::string overlapValue(PowerSpectrumOverlapOption option) {
    return std::to_string(static_cast<int>(option));
}

// The heat map and colour bar of one channel: the cells scaled to the channel's own dB range.
struct SpectrogramFigureChart {
    charts::PhoneHeatMap heatMap;
    charts::PhoneColourBar colourBar;
    // The figure's fixed height of 199 is this plus 29 points for the colour bar and its labels,
    // so a change here needs the same change there.
    static constexpr double kHeatMapHeight = 170;

    // Only the width of the given size is used. The heat map takes its fixed height and the bar is
    // drawn from a new origin just below it.
    void draw(charts::PhoneChartSurface& surface, charts::Size size) const {
        heatMap.draw(surface, {size.width, kHeatMapHeight});
        surface.translate(0, kHeatMapHeight,
                          [&](charts::PhoneChartSurface& s) { colourBar.draw(s, size.width); });
    }

    // Adapts the overview's palette to the three numbers that heatMapImage takes, so both pages
    // colour power alike.
    static std::array<double, 3> colour(double value) {
        const figures::RgbColour rgb = figures::overviewHeatmapColour(value);
        return {rgb.red, rgb.green, rgb.blue};
    }

    // Scales each cell to the channel's own range and turns the table around. The powers are
    // stored by time and then frequency, while the image wants one row per frequency. With a range
    // of -20 to 10 dB, a cell of -5 becomes 15 / 30 = 0.5.
    static SpectrogramFigureChart of(const SpectrogramChannelResult& result) {
        SpectrogramFigureChart chart;
        // The floor prevents a division by zero when the lowest and highest power are equal. Cells
        // at that power then become 0.
        const double denominator = std::max(result.maxDB - result.minDB, 0.000001);
        std::vector<std::vector<std::optional<double>>> rows(result.frequencies.size());
        for (std::size_t f = 0; f < result.frequencies.size(); ++f) {
            rows[f].reserve(result.times.size());
            for (std::size_t t = 0; t < result.times.size(); ++t) {
                // The power table may be shorter than the axes. Such cells are left empty, so that
                // every row still has one entry per time.
                if (t < result.powerDB.size() && f < result.powerDB[t].size())
                    rows[f].push_back((result.powerDB[t][f] - result.minDB) / denominator);
                else
                    rows[f].push_back(std::nullopt);
            }
        }
        // If no image can be made, the pointer stays null and the axes are still set up below.
        if (auto image = charts::heatMapImage(rows, colour))
            chart.heatMap.image = std::make_shared<const charts::Image>(std::move(*image));
        double low = 0;
        double high = 1;
        if (!result.frequencies.empty()) {
            low = result.frequencies.front();
            // Keeping the top at least 1 above the bottom keeps the tick positions finite for a
            // single frequency.
            high = std::max(result.frequencies.back(), low + 1);
        }
        const double step = high > 60 ? 20 : 10;
        // Ticks count from 0, and those below the lowest frequency are skipped. For 0.5 to 45 Hz
        // that leaves 10, 20, 30 and 40, and for 0 to 70 Hz the wider step gives 0, 20, 40 and 60.
        // The small margin keeps a tick at the top when the highest frequency falls just short of
        // it by rounding.
        for (double v = 0; v <= high + 1e-9; v += step)
            if (v >= low)
                chart.heatMap.yTicks.push_back({(v - low) / (high - low), figures::tickLabelText(v)});
        // The axis runs from the first column's time to the last one's. Without columns both are
        // 0.
        const double first = result.times.empty() ? 0 : result.times.front();
        const double last = result.times.empty() ? 0 : result.times.back();
        for (auto& [position, label] : module_shell::timeTicks(first, last))
            chart.heatMap.xTicks.push_back({position, std::move(label)});
        chart.heatMap.left = 30;
        chart.heatMap.top = 4;
        chart.heatMap.bottom = 18;
        chart.colourBar.gradient = module_shell::heatmapGradientStops(0, 1, 0.125);
        // The bar's ends are the same limits that scaled the cells, so bar and picture must keep
        // using one pair. The middle label is their midpoint, -5 for -20 and 10.
        chart.colourBar.low = module_shell::decibelLabel(result.minDB);
        chart.colourBar.high = module_shell::decibelLabel(result.maxDB);
        chart.colourBar.middle = module_shell::minusSignText((result.minDB + result.maxDB) / 2, 0);
        chart.colourBar.height = 5;
        chart.colourBar.topSpacing = 8;
        return chart;
    }
};

// Builds the page description anew on each call from the result that page_ holds. Only the charts
// are kept between calls, in the cache at the end of the class.
class SpectrogramContent final : public PhoneModuleCore<ap::SpectrogramPage> {
public:
    using PhoneModuleCore::PhoneModuleCore;

    // Labels, notices and the overlap setting are filled in before the check for a result, so the
    // settings are usable before the first run. Figures, table, files and the history and handoff
    // flags follow only with a result.
    ModulePage page() const override {
        const auto& result = page_->analysis();
        ModulePage out;
        out.channelLabels =
            channelLabelsOf(result ? result->parameters.analyzedChannelLabels : std::vector<std::string>{});
        out.computingTitle = "Recomputing Spectrogram";
        out.computingPhase = "Reading EDF window / applying selected data source / computing STFT";
        out.notices = standardNotices(kDataSourceChanged);
        out.safetyNotices = safetyNoticesOf(result);
        out.availableChannels = availableChannels();
        ModuleSettingRow overlap;
        overlap.kind = ModuleSettingRow::Kind::segment;
        overlap.title = "Overlap";
        overlap.identifier = std::string(kOverlap);
        for (const auto& [option, title] : overlapOptions())
            overlap.options.emplace_back(overlapValue(option), title);
        // The selection must equal one of the option values above, which holds because both come
        // from overlapValue.
        overlap.selection = overlapValue(page_->controls().overlap);
        out.settings.push_back(std::move(overlap));
        if (!result) return out;
        for (std::size_t i = 0; i < result->channelResults.size(); ++i)
            out.figures.push_back(figure(*result, i));
        out.tables.push_back(table(*result));
        out.files = {
            {"tablecells", "Tables as CSV", "Power at each time and frequency", true, "SpectrogramExport-csv",
             "csv"},
            {"folder", "All Results", "Figures, tables and the history in one folder", true,
             "SpectrogramExport-all", "allResults"},
        };
        out.hasHistory = true;
        out.hasHandoff = true;  // the result's own range, channels and source
        return out;
    }

    // Another identifier, or a value that matches no option, changes nothing.
    void setSetting(std::string_view identifier, std::string_view value) override {
        if (identifier != kOverlap) return;
        for (const auto& [option, title] : overlapOptions())
            if (overlapValue(option) == value) page_->setOverlap(option);
    }

private:
    charts::PhoneFigure figure(const SpectrogramAnalysis& result, std::size_t index) const {
        const SpectrogramChannelResult& channel = result.channelResults[index];
        charts::PhoneFigure figure;
        figure.title = channel.channelLabel;
        figure.caption = "Time | Frequency in Hz | dB re 1 µV²/Hz";
        figure.height = 199;
        // The segment's length in seconds, for example 512 samples at 256 per second give 2. A
        // sample rate of zero or less gives 0 instead of a division by zero.
        const double seconds = channel.sampleRate > 0
                                   ? static_cast<double>(channel.segmentLengthSamples) / channel.sampleRate
                                   : 0;
        figure.note = figures::tickLabelText(seconds) + " s " + result.parameters.windowTaper + " | " +
                      result.parameters.requestedOverlap;
        // The closure shares ownership of the chart, so a figure already handed out can still draw
        // after the cache is cleared for a newer result.
        auto chart = chartOf(result, index);
        figure.draw = [chart](charts::PhoneChartSurface& surface, charts::Size size) {
            chart->draw(surface, size);
        };
        figure.heavy = true;
        figure.accessibleName = "Spectrogram of " + channel.channelLabel;
        figure.accessibleValue =
            module_shell::decibelLabel(channel.minDB) + " to " + module_shell::decibelLabel(channel.maxDB);
        return figure;
    }

    // The charts of the shown result are made once (their pictures can be large).
    std::shared_ptr<const SpectrogramFigureChart> chartOf(const SpectrogramAnalysis& result,
                                                          std::size_t index) const {
        const void* identity = result.channelResults.data();
        // Both the address and the time are compared, because a new result can land in the memory
        // of the old one. The cache must be emptied on a change, since its keys are only channel
        // positions and would otherwise return the old result's charts.
        if (identity != chartsOf_ || result.computedAt != chartsAt_) {
            charts_.clear();
            chartsOf_ = identity;
            chartsAt_ = result.computedAt;
        }
        // A first request creates a null entry, and the reference lets the new chart be stored
        // straight into the map. A chart is thus made only when its channel is first asked for.
        auto& made = charts_[index];
        if (!made)
            made = std::make_shared<const SpectrogramFigureChart>(
                SpectrogramFigureChart::of(result.channelResults[index]));
        return made;
    }

    static charts::PhoneSheetTable table(const SpectrogramAnalysis& result) {
        charts::PhoneSheetTable table;
        table.title = "Spectrogram";
        table.caption = "per channel";
        table.columns = {"Range", "Resolution", "Power"};
        for (const auto& channel : result.channelResults)
            table.rows.push_back(
                {channel.channelLabel,
                 {"0 to " + numbers::fixed(std::round(channel.actualMaxFrequency), 0) + " Hz",
                  numbers::fixed(channel.frequencyResolution, 2) + " Hz",
                  numbers::fixed(channel.minDB, 0) + " to " + numbers::fixed(channel.maxDB, 0) + " dB"}});
        return table;
    }

    // The cache is mutable because the const page() fills it. This pointer is only compared and
    // never followed, so it may outlive the result it came from.
    mutable const void* chartsOf_ = nullptr;
    mutable Timestamp chartsAt_;
    mutable std::map<std::size_t, std::shared_ptr<const SpectrogramFigureChart>> charts_;
};

}  // namespace

// Returns null when the setup is null or belongs to another module, so the caller must check. The
// cast pointer shares ownership with the one passed in.
std::unique_ptr<PhoneModuleContent> makeSpectrogramContent(std::shared_ptr<ap::AnalysisModuleSetup> core,
                                                           std::optional<AnalysisRunRecord> savedRun) {
    auto page = std::dynamic_pointer_cast<ap::SpectrogramPage>(core);
    if (!page) return nullptr;
    return std::make_unique<SpectrogramContent>(ap::ResearchAnalysisModule::spectrogram, std::move(page),
                                                std::move(savedRun));
}

}  // namespace nevo::compact
