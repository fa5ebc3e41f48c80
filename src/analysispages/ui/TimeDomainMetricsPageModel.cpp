/*
 * Presents the core time-domain metrics page to QML as table lines, parameter rows, two charts and
 * a frame. refresh() derives all of them from the page's current analysis, or empties them when
 * there is none. Text rows are rebuilt on each refresh, whereas the charts and the table model are
 * replaced only when the analysis id changes. The constructor runs the first refresh itself, once
 * the page is made and attached.
 */
#include "analysispages/ui/TimeDomainMetricsPageModel.h"

#include <QPointer>
#include <filesystem>
#include <system_error>
#include <QVariantMap>
#include <utility>

#include "figures/TimeDomainCharts.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace td = nevo::analysispages::timedomain;
using nevo::qt::text;

namespace {

// A chart with the accessible name and value it gives itself.
template <class Chart>
ChartFigure chartOf(Chart chart) {
    // Read before the chart is moved. Argument evaluation order is unspecified, so asking for the
    // value inside the call below could read a chart that has already been moved from.
    QString value = text(chart.accessibilityValue());
    return chartFigureOf(std::move(chart), text(Chart::accessibilityLabel()), std::move(value));
}

}  // namespace

TimeDomainMetricsPageModel::TimeDomainMetricsPageModel(nevo::AnalysisLaunchContext context,
                                                       std::shared_ptr<ap::AnalysisPageAppModel> model,
                                                       std::shared_ptr<nevo::Executor> executor,
                                                       QObject* parent,
                                                       ap::TimeDomainMetricsPageEngines engines)
    : AnalysisModulePageModel(std::string(td::kChannelPrefix), parent),
      tableLines_(new RecordList<AnalysisTableLineRow>(
          {{"name", [](const AnalysisTableLineRow& l) { return QVariant(text(l.name)); }},
           {"values", [](const AnalysisTableLineRow& l) { return QVariant(l.values); }}},
          [](const AnalysisTableLineRow& l) { return text(l.name); }, this)),
      signalMetricsTable_(new AnalysisTableModel(this)) {
    // The host is built first because the page takes it over, and page_ must be set before
    // refresh() reads it.
    ap::AnalysisPageContext host = pageHost(std::move(model), std::move(executor));
    page_ = ap::TimeDomainMetricsPage::make(std::move(context), std::nullopt, std::move(host),
                                            std::move(engines));
    setSetup(page_.get());
    refresh();
}

TimeDomainMetricsPageModel::~TimeDomainMetricsPageModel() = default;

QString TimeDomainMetricsPageModel::module() const {
    return text(td::kTitle);
}

void TimeDomainMetricsPageModel::refresh() {
    refreshSetup();

    const auto& analysis = page_->analysis();
    std::vector<AnalysisTableLineRow> lines;
    std::vector<AnalysisTextRow> parameters;
    // The headings are appended to a member, so without this they would repeat after every
    // refresh. It also leaves them empty when there is no analysis.
    tableHeadings_.clear();
    if (analysis) {
        const nevo::AnalysisResultTable table = ap::signalMetricsTable(*analysis);
        const ap::TableGrid grid = ap::plainTableGrid(table);
        for (const auto& heading : grid.headings) tableHeadings_.append(text(heading.title));
        for (const auto& line : grid.lines) lines.push_back({line.name, nevo::qt::textList(line.values)});
        for (const auto& [label, value] : ap::timeDomainParameterRows(analysis->parameters))
            parameters.push_back({label, value});
        // An empty optional differs from every id, so the first result is charted too. A refresh
        // that brings the same id, such as one after a setup change, keeps the existing charts and
        // table model.
        if (chartedResult_ != analysis->id) {
            chartedResult_ = analysis->id;
            signalMetricsTable_->setTable(table);
            metricChart_ = chartOf(nevo::figures::TimeDomainMetricChart{analysis->channelResults, true});
            rangeChart_ = chartOf(nevo::figures::TimeDomainRangeChart{analysis->channelResults, true});
        }
    } else {
        // With the id dropped, the same analysis would be charted again if it came back after the
        // charts were cleared.
        chartedResult_.reset();
        signalMetricsTable_->clear();
        metricChart_ = {};
        rangeChart_ = {};
    }
    // Both lists are still empty here when there is no analysis, so these calls also remove the
    // rows of an earlier result.
    tableLines_->setRows(lines);
    parameterRows_->setRows(parameters);

    // Starts from the frame the base class fills for this page and replaces only the texts
    // particular to it, before publishing.
    AnalysisFramePage framePage = AnalysisModulePageModel::framePage(*page_);
    framePage.title = std::string(td::kTitle);
    framePage.systemImage = std::string(td::kSystemImage);
    framePage.resultsNote = std::string(td::kResultsNote);
    framePage.shareIdentifier = std::string(td::kShareButton);
    publish(framePage);
}

// ---- setup ----

QString TimeDomainMetricsPageModel::windowNote() const {
    return text(td::kWindowNote);
}

// ---- results ----

QString TimeDomainMetricsPageModel::metricChartCaption() const {
    // The axis summary takes no analysis, so the caption stays the same for every result, as its
    // constant property requires.
    return text(ap::axisSummaryCaption(ap::metricChartAxisSummary()));
}
QString TimeDomainMetricsPageModel::rangeChartCaption() const {
    return text(ap::axisSummaryCaption(ap::rangeChartAxisSummary()));
}
QString TimeDomainMetricsPageModel::tablesNote() const {
    return text(td::kTablesNote);
}
QString TimeDomainMetricsPageModel::resultUnits() const {
    return text(td::kResultUnits);
}

// Depends on whether an analysis is present: the title is empty until there is one and again after
// it is gone.
QString TimeDomainMetricsPageModel::provenanceTitle() const {
    return page_->analysis() ? QStringLiteral("Data & Processing History") : QString();
}

#include "moc_TimeDomainMetricsPageModel.cpp"
