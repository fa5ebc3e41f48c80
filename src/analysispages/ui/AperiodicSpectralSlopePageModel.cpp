#include "analysispages/ui/AperiodicSpectralSlopePageModel.h"

#include <QPointer>
#include <QVariantMap>
#include <filesystem>
#include <system_error>
#include <utility>

#include "figures/AperiodicCharts.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
namespace apr = nevo::analysispages::aperiodic;
using nevo::PowerSpectrumDisplayMode;
using nevo::qt::text;

namespace {

template <class Chart>
ChartFigure chartFigure(Chart chart, std::string name, std::string value) {
    auto shared = std::make_shared<const Chart>(std::move(chart));
    ChartFigure figure;
    figure.height = [shared](nevo::figures::Surface& surface, double width) {
        return shared->height(surface, width);
    };
    figure.draw = [shared](nevo::figures::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    figure.accessibleName = text(name);
    figure.accessibleValue = text(value);
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

}  // namespace

AperiodicSpectralSlopePageModel::AperiodicSpectralSlopePageModel(
    nevo::AnalysisLaunchContext context, std::shared_ptr<ap::AnalysisPageAppModel> model,
    std::shared_ptr<nevo::Executor> executor, QObject* parent, ap::AperiodicSpectralSlopePageEngines engines)
    : AnalysisModulePageModel("Aperiodic", parent) {
    ap::AnalysisPageContext host = pageHost(std::move(model), std::move(executor));
    page_ = ap::AperiodicSpectralSlopePage::make(std::move(context), std::nullopt, std::move(host),
                                                 std::move(engines));
    setSetup(page_.get());
    refresh();
}

AperiodicSpectralSlopePageModel::~AperiodicSpectralSlopePageModel() = default;

QString AperiodicSpectralSlopePageModel::module() const {
    return text(apr::kTitle);
}

void AperiodicSpectralSlopePageModel::refresh() {
    refreshSetup();

    const auto& analysis = page_->analysis();
    std::vector<AnalysisTextRow> parameters;
    if (analysis) {
        for (const auto& [label, value] : ap::aperiodicParameterRows(analysis->parameters))
            parameters.push_back({label, value});
        if (tabledResult_ != analysis->id) {
            tabledResult_ = analysis->id;
            const auto provenance = page_->resultProvenance();
            provenanceDetail_ = provenance ? ProvenanceDetailValue(*provenance) : ProvenanceDetailValue();
            slopeTable_ = AnalysisTableValue(ap::aperiodicSlopeTable(*analysis));
            fitChart_ = chartFigure(nevo::figures::AperiodicFitChart{*analysis, 240, true}, "Log-log PSD fit",
                                    std::string());
            residualChart_ = chartFigure(nevo::figures::AperiodicResidualChart{*analysis, 180, true},
                                         "Residual peaks", std::string());
        }
    } else {
        tabledResult_.reset();
        provenanceDetail_ = {};
        slopeTable_ = {};
        fitChart_ = {};
        residualChart_ = {};
    }
    parameterRows_->setRows(parameters);

    AnalysisFramePage framePage;
    framePage.title = std::string(apr::kTitle);
    framePage.systemImage = std::string(apr::kSystemImage);
    framePage.subtitle = page_->subtitle();
    framePage.resultsNote = "Recomputes when a control changes";
    framePage.status = page_->status();
    framePage.flags = page_->frameFlags();
    framePage.notices = page_->notices();
    framePage.statusLine = page_->statusLine();
    frame_->setPage(framePage);
    emit changed();
}

// ---- setup ----

QString AperiodicSpectralSlopePageModel::overlap() const {
    return text(nevo::enums::toRaw(page_->controls().overlap));
}
void AperiodicSpectralSlopePageModel::setOverlap(const QString& raw) {
    if (const auto option = nevo::enums::parse<nevo::PowerSpectrumOverlapOption>(raw.toStdString()))
        page_->setOverlap(*option);
}
QStringList AperiodicSpectralSlopePageModel::overlapOptions() const {
    QStringList options;
    for (const auto option : nevo::kAllPowerSpectrumOverlapOptions)
        options.append(text(nevo::enums::toRaw(option)));
    return options;
}
QString AperiodicSpectralSlopePageModel::infraslowWarning() const {
    return text(apr::kInfraslowWarning);
}

// ---- figures and tables ----

QString AperiodicSpectralSlopePageModel::fitCaption() const {
    return page_->analysis() ? text(ap::axisSummaryCaption(ap::logLogFitAxisSummary(*page_->analysis())))
                             : QString();
}
QString AperiodicSpectralSlopePageModel::residualCaption() const {
    return page_->analysis() ? text(ap::axisSummaryCaption(ap::residualAxisSummary(*page_->analysis())))
                             : QString();
}
QString AperiodicSpectralSlopePageModel::tablesNote() const {
    return text(apr::kTablesNote);
}

QVariantList AperiodicSpectralSlopePageModel::exportItems() const {
    QVariantList items;
    for (const auto kind : apr::kExportKinds) {
        const auto& texts = apr::exportKindTexts(kind);
        items.append(QVariantMap{{QStringLiteral("kind"), text(texts.key)},
                                 {QStringLiteral("title"), text(texts.buttonTitle)},
                                 {QStringLiteral("systemImage"), text(texts.systemImage)},
                                 {QStringLiteral("identifier"), QString()}});
    }
    return items;
}

// ---- actions ----

void AperiodicSpectralSlopePageModel::exportResult(const QString& kind) {
    for (const auto k : apr::kExportKinds)
        if (kind == text(apr::exportKindTexts(k).key)) return page_->startExport(k);
}

#include "moc_AperiodicSpectralSlopePageModel.cpp"
