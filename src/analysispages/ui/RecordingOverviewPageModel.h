#pragma once

// The Recording Overview page as QML sees it: the core page's controls, its result (headline,
// summary, notes, time columns, parameter rows), the overview panel (its header and rows as
// chart figures, which change only with the rows, the result and the row images, never with the
// cursor), the cursor and the Open Viewer button, and the frame it fills (`frame`). The window
// model makes it with the page's launch context and the window's analysis-page context. GUI
// thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

#include "analysispages/RecordingOverviewPage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisModulePageModel.h"
#include "analysispages/ui/AnalysisTableModel.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

// One row of the panel with its two drawings.
struct OverviewPanelRowEntry {
    nevo::RecordingOverviewPanelRow row;
    ChartFigure plot;
    ChartFigure gutter;

    bool operator==(const OverviewPanelRowEntry& other) const {
        return row == other.row && plot == other.plot && gutter == other.gutter;
    }
};

// The panel's rows as the overview's QML reads them (the page's and a saved overview's), keyed by
// row id.
RecordList<OverviewPanelRowEntry>* makeOverviewPanelRows(QObject* parent);

class RecordingOverviewPageModel : public AnalysisModulePageModel {
    Q_OBJECT

    Q_PROPERTY(QString sourceFootnote READ sourceFootnote NOTIFY dataSourceChanged)
    Q_PROPERTY(QString gapSummary READ gapSummary NOTIFY windowChanged)
    Q_PROPERTY(double lowFrequency READ lowFrequency WRITE setLowFrequency NOTIFY methodChanged)
    Q_PROPERTY(double highFrequency READ highFrequency WRITE setHighFrequency NOTIFY methodChanged)
    Q_PROPERTY(QString methodNote READ methodNote CONSTANT)
    Q_PROPERTY(QString disclaimer READ disclaimer CONSTANT)
    Q_PROPERTY(bool perRowScale READ perRowScale WRITE setPerRowScale NOTIFY displayChanged)
    Q_PROPERTY(bool showAnnotations READ showAnnotations WRITE setShowAnnotations NOTIFY displayChanged)
    Q_PROPERTY(QString displayNote READ displayNote CONSTANT)
    Q_PROPERTY(QString leftOutNote READ leftOutNote NOTIFY displayChanged)
    Q_PROPERTY(QString summaryRowsNote READ summaryRowsNote CONSTANT)

    Q_PROPERTY(bool figureAvailable READ figureAvailable NOTIFY figuresChanged)
    Q_PROPERTY(QString figureUnavailableText READ figureUnavailableText CONSTANT)
    Q_PROPERTY(QString headline READ headline NOTIFY figuresChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY figuresChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY figuresChanged)
    Q_PROPERTY(bool hasSummaryRows READ hasSummaryRows NOTIFY figuresChanged)
    Q_PROPERTY(QString showEachChannelTitle READ showEachChannelTitle NOTIFY figuresChanged)
    Q_PROPERTY(bool showEachChannel READ showEachChannel WRITE setShowEachChannel NOTIFY figuresChanged)
    // text, isSecondary: the gaps, then the left-out channels.
    Q_PROPERTY(RecordListModel* notes READ notes CONSTANT)
    // The panel: the header's drawings, the rows (row roles, plot and gutter figures) and sizes.
    Q_PROPERTY(ChartFigure colourBar READ colourBar NOTIFY panelChanged)
    Q_PROPERTY(QString colourBarLabel READ colourBarLabel NOTIFY panelChanged)
    Q_PROPERTY(ChartFigure annotationBand READ annotationBand NOTIFY panelChanged)
    Q_PROPERTY(QString annotationBandLabel READ annotationBandLabel NOTIFY panelChanged)
    Q_PROPERTY(bool hasMarks READ hasMarks NOTIFY panelChanged)
    Q_PROPERTY(ChartFigure axisRow READ axisRow NOTIFY panelChanged)
    Q_PROPERTY(RecordListModel* panelRows READ panelRows CONSTANT)
    Q_PROPERTY(double labelGutter READ labelGutter CONSTANT)
    Q_PROPERTY(double trailingGutter READ trailingGutter CONSTANT)
    Q_PROPERTY(double axisHeight READ axisHeight CONSTANT)
    Q_PROPERTY(double nameInset READ nameInset CONSTANT)
    Q_PROPERTY(bool hasCursor READ hasCursor NOTIFY cursorChanged)
    Q_PROPERTY(double cursorTime READ cursorTime NOTIFY cursorChanged)
    Q_PROPERTY(QString openViewerTitle READ openViewerTitle NOTIFY cursorChanged)
    Q_PROPERTY(QString openViewerLabel READ openViewerLabel NOTIFY cursorChanged)
    Q_PROPERTY(bool hasViewerRequest READ hasViewerRequest NOTIFY viewerRequestChanged)
    Q_PROPERTY(double viewerRequestTime READ viewerRequestTime NOTIFY viewerRequestChanged)

    // ---- tables, parameters ----
    Q_PROPERTY(QString tablesDescription READ tablesDescription CONSTANT)
    Q_PROPERTY(QString timeColumnsCaption READ timeColumnsCaption NOTIFY tablesChanged)
    Q_PROPERTY(AnalysisTableModel* timeColumnsTable READ timeColumnsTable CONSTANT)
    Q_PROPERTY(QString timeColumnsNote READ timeColumnsNote NOTIFY tablesChanged)
    // note, one row a footnote.
    Q_PROPERTY(RecordListModel* tableFootnotes READ tableFootnotes CONSTANT)

public:
    // `openRecording` opens the recording's viewer tab at a time (a page tab's Open Viewer).
    RecordingOverviewPageModel(nevo::AnalysisLaunchContext context,
                               std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                               std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                               std::function<void(const nevo::Uuid&, double)> openRecording = {},
                               nevo::analysispages::RecordingOverviewPageEngines engines =
                                   nevo::analysispages::RecordingOverviewPageEngines::standard());
    ~RecordingOverviewPageModel() override;

    const nevo::analysispages::RecordingOverviewPage& page() const { return *page_; }
    nevo::analysispages::RecordingOverviewPage& page() { return *page_; }
    QString module() const override;

    QString sourceFootnote() const;
    QString gapSummary() const;
    double lowFrequency() const { return page_->controls().lowFrequency; }
    void setLowFrequency(double hz) { page_->setLowFrequency(hz); }
    double highFrequency() const { return page_->controls().highFrequency; }
    void setHighFrequency(double hz) { page_->setHighFrequency(hz); }
    QString methodNote() const;
    QString disclaimer() const;
    bool perRowScale() const { return page_->controls().perRowScale; }
    void setPerRowScale(bool perRow) { page_->setPerRowScale(perRow); }
    bool showAnnotations() const { return page_->controls().showAnnotations; }
    void setShowAnnotations(bool show) { page_->setShowAnnotations(show); }
    QString displayNote() const;
    QString leftOutNote() const;
    QString summaryRowsNote() const;

    bool figureAvailable() const { return page_->figureAvailable(); }
    QString figureUnavailableText() const;
    QString headline() const;
    QString hint() const;
    QString summaryText() const;
    bool hasSummaryRows() const;
    QString showEachChannelTitle() const;
    bool showEachChannel() const { return page_->showsEachChannel(); }
    void setShowEachChannel(bool show) { page_->setShowEachChannel(show); }
    RecordListModel* notes() { return notes_; }
    ChartFigure colourBar() const { return colourBar_; }
    QString colourBarLabel() const;
    ChartFigure annotationBand() const { return annotationBand_; }
    QString annotationBandLabel() const;
    bool hasMarks() const { return !marks_.empty(); }
    ChartFigure axisRow() const { return axisRow_; }
    RecordListModel* panelRows() { return panelRows_; }
    double labelGutter() const;
    double trailingGutter() const;
    double axisHeight() const;
    double nameInset() const;
    bool hasCursor() const;
    double cursorTime() const { return page_->cursorTime().value_or(0); }
    QString openViewerTitle() const;
    QString openViewerLabel() const;
    bool hasViewerRequest() const { return page_->viewerRequest().has_value(); }
    double viewerRequestTime() const { return page_->viewerRequest() ? page_->viewerRequest()->time : 0; }

    QString tablesDescription() const;
    QString timeColumnsCaption() const { return timeColumnsCaption_; }
    AnalysisTableModel* timeColumnsTable() { return timeColumnsTable_; }
    QString timeColumnsNote() const { return timeColumnsNote_; }
    RecordListModel* tableFootnotes() { return tableFootnotes_; }

    Q_INVOKABLE void toggleGroup(const QString& rowId);
    // A tap at x on a plot cell `width` wide.
    Q_INVOKABLE void placeCursorAt(double x, double width);
    // The cursor's x on the panel `width` wide; -1 when none is drawn (`time` only ties a binding).
    Q_INVOKABLE double cursorXAt(double width, double time) const;
    Q_INVOKABLE double openViewerCentreAt(double width, double titleWidth, double time) const;
    Q_INVOKABLE void openViewerAtCursor();
    Q_INVOKABLE void clearViewerRequest();

signals:
    void displayChanged();
    void panelChanged();
    void cursorChanged();
    void viewerRequestChanged();

private:
    void refresh() override;
    void refreshPanel();

    std::shared_ptr<nevo::analysispages::RecordingOverviewPage> page_;
    RecordList<OverviewPanelRowEntry>* panelRows_;
    RecordList<nevo::analysispages::overview::OverviewNoteLine>* notes_;
    AnalysisTableModel* timeColumnsTable_;
    QString timeColumnsCaption_;
    QString timeColumnsNote_;
    RecordList<AnalysisNoteRow>* tableFootnotes_;
    ChartFigure colourBar_;
    ChartFigure annotationBand_;
    ChartFigure axisRow_;
    std::vector<nevo::figures::RecordingOverviewMark> marks_;
    // What the drawings were made from: the shown result, its images and the header's inputs.
    std::shared_ptr<const nevo::RecordingOverviewAnalysis> drawn_;
    std::optional<nevo::Timestamp> drawnAt_;
    std::optional<nevo::Timestamp> shownTableAt_;
    std::int64_t drawnGeneration_ = -1;
    std::optional<bool> drawnPerRow_;
    std::map<std::string, OverviewPanelRowEntry> rowCache_;
};
