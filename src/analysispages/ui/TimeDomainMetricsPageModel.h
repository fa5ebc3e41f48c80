#pragma once

// The Time-Domain Signal Metrics page as QML sees it: the core page's controls, results, charts,
// tables, parameter rows and actions, and the frame it fills (`frame`). The window model makes
// it with the page's launch context and the window's analysis-page context; it starts computing
// when QML calls appear() and stops when it disappears or goes. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/AnalysisTableModel.h"
#include "analysispages/ui/ChartItem.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

struct AnalysisTableLineRow {
    std::string name;
    QStringList values;

    bool operator==(const AnalysisTableLineRow&) const = default;
};

class TimeDomainMetricsPageModel : public AnalysisModulePageModel {
    Q_OBJECT
    Q_PROPERTY(QString windowNote READ windowNote CONSTANT)

    // ---- results ----
    Q_PROPERTY(ChartFigure metricChart READ metricChart NOTIFY figuresChanged)
    Q_PROPERTY(ChartFigure rangeChart READ rangeChart NOTIFY figuresChanged)
    Q_PROPERTY(QString metricChartCaption READ metricChartCaption CONSTANT)
    Q_PROPERTY(QString rangeChartCaption READ rangeChartCaption CONSTANT)
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(QString resultUnits READ resultUnits CONSTANT)
    Q_PROPERTY(QStringList tableHeadings READ tableHeadings NOTIFY tablesChanged)
    // name, values.
    Q_PROPERTY(RecordListModel* tableLines READ tableLines CONSTANT)
    // The Signal Metrics table for AnalysisResultTable.
    Q_PROPERTY(AnalysisTableModel* signalMetricsTable READ signalMetricsTable CONSTANT)

    // ---- footer ----
    Q_PROPERTY(QString provenanceTitle READ provenanceTitle NOTIFY resultChanged)

public:
    TimeDomainMetricsPageModel(nevo::AnalysisLaunchContext context,
                               std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                               std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                               nevo::analysispages::TimeDomainMetricsPageEngines engines =
                                   nevo::analysispages::TimeDomainMetricsPageEngines::standard());
    ~TimeDomainMetricsPageModel() override;

    const nevo::analysispages::TimeDomainMetricsPage& page() const { return *page_; }
    QString module() const override;
    QString windowNote() const;

    ChartFigure metricChart() const { return metricChart_; }
    ChartFigure rangeChart() const { return rangeChart_; }
    QString metricChartCaption() const;
    QString rangeChartCaption() const;
    QString tablesNote() const;
    QString resultUnits() const;
    QStringList tableHeadings() const { return tableHeadings_; }
    RecordListModel* tableLines() { return tableLines_; }
    AnalysisTableModel* signalMetricsTable() { return signalMetricsTable_; }

    QString provenanceTitle() const;

private:
    void refresh() override;

    std::shared_ptr<nevo::analysispages::TimeDomainMetricsPage> page_;
    RecordList<AnalysisTableLineRow>* tableLines_;
    QStringList tableHeadings_;
    AnalysisTableModel* signalMetricsTable_;
    ChartFigure metricChart_;
    ChartFigure rangeChart_;
    std::optional<nevo::Uuid> chartedResult_;
};
