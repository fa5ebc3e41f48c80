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

template <class Chart>
ChartFigure chartFigure(Chart chart) {
    auto shared = std::make_shared<const Chart>(std::move(chart));
    ChartFigure figure;
    figure.height = [shared](nevo::figures::Surface& surface, double width) {
        return shared->height(surface, width);
    };
    figure.draw = [shared](nevo::figures::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    figure.accessibleName = text(Chart::accessibilityLabel());
    figure.accessibleValue = text(shared->accessibilityValue());
    figure.identity = std::make_shared<const int>(0);
    return figure;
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
          [](const AnalysisTableLineRow& l) { return text(l.name); }, this)) {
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
    tableHeadings_.clear();
    if (analysis) {
        const nevo::AnalysisResultTable table = ap::signalMetricsTable(*analysis);
        const ap::TableGrid grid = ap::plainTableGrid(table);
        if (chartedResult_ != analysis->id) {
            signalMetricsTable_ = AnalysisTableValue(table);
            const auto provenance = page_->resultProvenance();
            provenanceDetail_ = provenance ? ProvenanceDetailValue(*provenance) : ProvenanceDetailValue();
        }
        for (const auto& heading : grid.headings) tableHeadings_.append(text(heading.title));
        for (const auto& line : grid.lines) lines.push_back({line.name, nevo::qt::textList(line.values)});
        for (const auto& [label, value] : ap::timeDomainParameterRows(analysis->parameters))
            parameters.push_back({label, value});
        if (chartedResult_ != analysis->id) {
            chartedResult_ = analysis->id;
            metricChart_ = chartFigure(nevo::figures::TimeDomainMetricChart{analysis->channelResults, true});
            rangeChart_ = chartFigure(nevo::figures::TimeDomainRangeChart{analysis->channelResults, true});
        }
    } else {
        chartedResult_.reset();
        signalMetricsTable_ = {};
        provenanceDetail_ = {};
        metricChart_ = {};
        rangeChart_ = {};
    }
    tableLines_->setRows(lines);
    parameterRows_->setRows(parameters);

    AnalysisFramePage framePage = AnalysisModulePageModel::framePage(*page_);
    framePage.title = std::string(td::kTitle);
    framePage.systemImage = std::string(td::kSystemImage);
    framePage.resultsNote = std::string(td::kResultsNote);
    framePage.shareIdentifier = std::string(td::kShareButton);
    frame_->setPage(framePage);
    emit changed();
}

// ---- setup ----

QString TimeDomainMetricsPageModel::windowNote() const {
    return text(td::kWindowNote);
}

// ---- results ----

QString TimeDomainMetricsPageModel::metricChartCaption() const {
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

QString TimeDomainMetricsPageModel::provenanceTitle() const {
    return page_->analysis() ? QStringLiteral("Data & Processing History") : QString();
}

QVariantList TimeDomainMetricsPageModel::exportItems() const {
    QVariantList items;
    static const char* const kinds[] = {"csv", "json", "png", "allResults"};
    int i = 0;
    for (const auto kind : td::kExportKinds) {
        const auto& texts = td::exportKindTexts(kind);
        items.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kinds[i++])},
                                 {QStringLiteral("title"), text(texts.buttonTitle)},
                                 {QStringLiteral("systemImage"), text(texts.systemImage)},
                                 {QStringLiteral("identifier"), text(texts.identifier)}});
    }
    return items;
}

// ---- actions ----

void TimeDomainMetricsPageModel::exportResult(const QString& kind) {
    if (kind == QLatin1String("csv"))
        page_->startExport(td::TimeDomainExportKind::csv);
    else if (kind == QLatin1String("json"))
        page_->startExport(td::TimeDomainExportKind::json);
    else if (kind == QLatin1String("png"))
        page_->startExport(td::TimeDomainExportKind::png);
    else if (kind == QLatin1String("allResults"))
        page_->startExport(td::TimeDomainExportKind::allResults);
}

#include "moc_TimeDomainMetricsPageModel.cpp"
