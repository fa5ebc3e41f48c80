/*
 * Declares the QML model that adds a fit method, a slope table and two charts to the shared module
 * page model. Setters forward to the core page, while the refresh() override fills the members
 * that the table and chart getters return. The notifiers named here are inherited, not declared in
 * this class.
 */
#pragma once

// The Aperiodic / Spectral Slope page as QML sees it: the core page's controls (data source,
// window, channels, overlap, fit range, knee request), its two figures (the log-log fit and the
// residuals), the slope table, the parameter rows and the actions, and the frame it fills
// (`frame`). The knee request starts no compute. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/AperiodicSpectralSlopePage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/AnalysisTableModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

// Notification is split by concern: the method controls use methodChanged, and the charts with
// their captions use figuresChanged. A control edit therefore need not make QML read the figures
// again, and a chart and its caption are read again on the same signal.
class AperiodicSpectralSlopePageModel : public AnalysisModulePageModel {
    Q_OBJECT

    // ---- setup: method ----
    // "0%", "25%", "50%", "75%".
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY methodChanged)
    Q_PROPERTY(double fitLowerHz READ fitLowerHz WRITE setFitLowerHz NOTIFY methodChanged)
    Q_PROPERTY(double fitUpperHz READ fitUpperHz WRITE setFitUpperHz NOTIFY methodChanged)
    Q_PROPERTY(bool usesKneeModel READ usesKneeModel WRITE setUsesKneeModel NOTIFY methodChanged)
    Q_PROPERTY(QStringList overlapOptions READ overlapOptions CONSTANT)
    Q_PROPERTY(QString infraslowWarning READ infraslowWarning CONSTANT)

    // ---- tables, parameters ----
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(AnalysisTableModel* slopeTable READ slopeTable CONSTANT)
    Q_PROPERTY(ChartFigure fitChart READ fitChart NOTIFY figuresChanged)
    Q_PROPERTY(QString fitCaption READ fitCaption NOTIFY figuresChanged)
    Q_PROPERTY(ChartFigure residualChart READ residualChart NOTIFY figuresChanged)
    Q_PROPERTY(QString residualCaption READ residualCaption NOTIFY figuresChanged)

public:
    AperiodicSpectralSlopePageModel(nevo::AnalysisLaunchContext context,
                                    std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                                    std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                                    nevo::analysispages::AperiodicSpectralSlopePageEngines engines =
                                        nevo::analysispages::AperiodicSpectralSlopePageEngines::standard());
    ~AperiodicSpectralSlopePageModel() override;

    // Dereferences page_ unchecked; the reference is valid only while the page has an owner.
    const nevo::analysispages::AperiodicSpectralSlopePage& page() const { return *page_; }
    QString module() const override;

    QString overlap() const;
    void setOverlap(const QString& raw);
    QStringList overlapOptions() const;
    double fitLowerHz() const { return page_->controls().fitLowerHz; }
    // Forwards the bound as given, without checking it against the upper one and without emitting
    // a signal here.
    void setFitLowerHz(double hz) { page_->setFitLowerHz(hz); }
    double fitUpperHz() const { return page_->controls().fitUpperHz; }
    void setFitUpperHz(double hz) { page_->setFitUpperHz(hz); }
    bool usesKneeModel() const { return page_->controls().usesKneeModel; }
    void setUsesKneeModel(bool on) { page_->setUsesKneeModel(on); }
    QString infraslowWarning() const;

    QString tablesNote() const;
    // The same object for the model's whole life, which is what lets the property be CONSTANT: a
    // new result changes its contents, not the pointer. It is a QObject child of this model, so
    // callers must not delete it.
    AnalysisTableModel* slopeTable() { return slopeTable_; }
    // A copy of the stored figure; QML needs figuresChanged to pick up a replacement.
    ChartFigure fitChart() const { return fitChart_; }
    QString fitCaption() const;
    ChartFigure residualChart() const { return residualChart_; }
    QString residualCaption() const;

private:
    // Private, yet still reachable from the base class through the virtual call.
    void refresh() override;

    std::shared_ptr<nevo::analysispages::AperiodicSpectralSlopePage> page_;
    AnalysisTableModel* slopeTable_;
    // Both figures are default-constructed while there is no result.
    ChartFigure fitChart_;
    ChartFigure residualChart_;
    // The id of the result that the table and both charts were built from. The three must change
    // together with it, since refresh() trusts a matching id and skips the rebuild.
    std::optional<nevo::Uuid> tabledResult_;
};
