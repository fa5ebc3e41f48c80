/*
 * Keeps the slope table, the two charts, the parameter rows and the frame in step with the core
 * page. The constructor makes the page and runs a first refresh(). Each refresh() reads the page's
 * analysis, rebuilds table and charts only for a new result id, empties them when there is no
 * result, and ends by publishing the frame. The captions are not stored but worked out from the
 * analysis at each read.
 */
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

AperiodicSpectralSlopePageModel::AperiodicSpectralSlopePageModel(
    nevo::AnalysisLaunchContext context, std::shared_ptr<ap::AnalysisPageAppModel> model,
    std::shared_ptr<nevo::Executor> executor, QObject* parent, ap::AperiodicSpectralSlopePageEngines engines)
    : AnalysisModulePageModel("Aperiodic", parent), slopeTable_(new AnalysisTableModel(this)) {
    // The order matters: the host is moved into make(), and the base is given the page before
    // refresh() starts with refreshSetup(). The virtual refresh() called from a constructor runs
    // this class's own version.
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
        // refresh() can run many times for one result. With result A tabled, another pass with A
        // skips this block; a result B, or an empty tabledResult_, enters it.
        if (tabledResult_ != analysis->id) {
            tabledResult_ = analysis->id;
            slopeTable_->setTable(ap::aperiodicSlopeTable(*analysis));
            fitChart_ = chartFigureOf(nevo::figures::AperiodicFitChart{*analysis, 240, true},
                                      QStringLiteral("Log-log PSD fit"));
            residualChart_ = chartFigureOf(nevo::figures::AperiodicResidualChart{*analysis, 180, true},
                                           QStringLiteral("Residual peaks"));
        }
    } else {
        // Without this reset, the same result coming back later would match the old id and leave
        // the table and charts empty.
        tabledResult_.reset();
        slopeTable_->clear();
        fitChart_ = {};
        residualChart_ = {};
    }
    // Runs with or without a result; without one the vector is empty, which clears the old rows.
    parameterRows_->setRows(parameters);

    // The call needs its qualifier because the local variable of the same name already hides the
    // base function in its own initialiser.
    AnalysisFramePage framePage = AnalysisModulePageModel::framePage(*page_);
    framePage.title = std::string(apr::kTitle);
    framePage.systemImage = std::string(apr::kSystemImage);
    framePage.resultsNote = "Recomputes when a control changes";
    publish(framePage);
}

// ---- setup ----

QString AperiodicSpectralSlopePageModel::overlap() const {
    return text(nevo::enums::toRaw(page_->controls().overlap));
}
void AperiodicSpectralSlopePageModel::setOverlap(const QString& raw) {
    // Text that names no option is ignored, and the page keeps its present overlap.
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

#include "moc_AperiodicSpectralSlopePageModel.cpp"
