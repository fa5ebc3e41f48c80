#pragma once

// The Export Segment panel as QML sees it: every section of the wide layout (source, time range,
// sample rate with its note, annotations, the channel chips, the summary card, status and the
// saved files), read from one view the panel derives after each change. A panel is given the
// window (`workspace`) or a viewer screen (`viewer`: its recording, window, rows and shown run),
// and for a recording alone its id with the starting range and channels; it opens once all are
// set (at the end of its QML creation, or on a later change while no export runs). The header is
// read off the GUI thread; the run goes to the window's export service and is watched by its id;
// `close()` (and the model's end) cancels it. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "base/Subscription.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/ExportPanelWriters.h"
#include "exportpanels/ExportResultActions.h"
#include "exportpanels/SegmentExportPanel.h"
#include "kit/ui/PropertyNotices.h"

class WorkspaceWindowModel;
class ViewerModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")
namespace nevo {
class Executor;
}  // namespace nevo

class SegmentExportPanelModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // ---- inputs ----
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(ViewerModel* viewer READ viewer WRITE setViewer NOTIFY inputsChanged)
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY inputsChanged)
    // The starting range and channels of a panel opened for a recording (no viewer).
    Q_PROPERTY(double initialStart READ initialStart WRITE setInitialStart NOTIFY inputsChanged)
    Q_PROPERTY(double initialEnd READ initialEnd WRITE setInitialEnd NOTIFY inputsChanged)
    Q_PROPERTY(
        QVariantList initialChannels READ initialChannels WRITE setInitialChannels NOTIFY inputsChanged)
    // The saved run to export from ("" for Raw) of a panel opened for a recording; without a
    // starting range (an end not after the start) it opens as the run's pages do: the whole
    // recording and, without starting channels, the run's output channels.
    Q_PROPERTY(
        QString initialSourceRunId READ initialSourceRunId WRITE setInitialSourceRunId NOTIFY inputsChanged)
    // Opened by the Recording Files entry: its channels and first 10 s, whatever the inputs above.
    Q_PROPERTY(bool startsFromRecordingFiles READ startsFromRecordingFiles WRITE setStartsFromRecordingFiles
                   NOTIFY inputsChanged)

    Q_PROPERTY(bool found READ found NOTIFY sourceChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY sourceChanged)
    Q_PROPERTY(QString introductionNote READ introductionNote NOTIFY sourceChanged)
    // ---- Data ----
    Q_PROPERTY(bool showsDataSection READ showsDataSection NOTIFY sourceChanged)
    Q_PROPERTY(QString sourceLabel READ sourceLabel NOTIFY sourceChanged)
    // {id ("" for Raw), title, isOn}
    Q_PROPERTY(QVariantList sourceChoices READ sourceChoices NOTIFY sourceChanged)
    Q_PROPERTY(QVariant runCaution READ runCaution NOTIFY sourceChanged)
    Q_PROPERTY(QVariant runTag READ runTag NOTIFY sourceChanged)
    Q_PROPERTY(QString runChangeSummary READ runChangeSummary NOTIFY sourceChanged)
    // ---- Time Range ----
    Q_PROPERTY(double startSeconds READ startSeconds WRITE setStartSeconds NOTIFY rangeChanged)
    Q_PROPERTY(double endSeconds READ endSeconds WRITE setEndSeconds NOTIFY rangeChanged)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY rangeChanged)
    Q_PROPERTY(QVariant useViewerWindowTitle READ useViewerWindowTitle NOTIFY rangeChanged)
    Q_PROPERTY(QVariant wholeRecordingTitle READ wholeRecordingTitle NOTIFY rangeChanged)
    // ---- Sample Rate ----
    Q_PROPERTY(QString rateValueText READ rateValueText NOTIFY rangeChanged)
    // {title, rate, isOn}
    Q_PROPERTY(QVariantList rateChoices READ rateChoices NOTIFY rangeChanged)
    Q_PROPERTY(QString rateNote READ rateNote NOTIFY rangeChanged)
    // ---- Annotations ----
    Q_PROPERTY(
        bool includeAnnotations READ includeAnnotations WRITE setIncludeAnnotations NOTIFY contentsChanged)
    Q_PROPERTY(bool includeEventsTSV READ includeEventsTSV WRITE setIncludeEventsTSV NOTIFY contentsChanged)
    // ---- Channels ----
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY contentsChanged)
    Q_PROPERTY(QString channelInformationText READ channelInformationText NOTIFY contentsChanged)
    Q_PROPERTY(bool showsViewerRows READ showsViewerRows NOTIFY contentsChanged)
    // {channelIndex, label, detail, isOn, isBad, identifier}
    // Told apart from `changed`: a new list rebuilds every chip.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    Q_PROPERTY(bool channelListScrolls READ channelListScrolls NOTIFY contentsChanged)
    Q_PROPERTY(bool showsNoChannelWarning READ showsNoChannelWarning NOTIFY contentsChanged)
    Q_PROPERTY(QVariant badChannelNote READ badChannelNote NOTIFY contentsChanged)
    // ---- Summary: "headerError", "readingHeader", "runUnavailable", "lines" or "planError" ----
    Q_PROPERTY(QString summaryCard READ summaryCard NOTIFY runChanged)
    Q_PROPERTY(QString summaryCardText READ summaryCardText NOTIFY runChanged)
    Q_PROPERTY(QStringList summaryLines READ summaryLines NOTIFY runChanged)
    // ---- the run ----
    Q_PROPERTY(QVariant refusal READ refusal NOTIFY runChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY runChanged)
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY runChanged)
    Q_PROPERTY(QString exportButtonTitle READ exportButtonTitle NOTIFY runChanged)
    Q_PROPERTY(QVariant status READ status NOTIFY runChanged)
    // {id, title, url} of each file saved by the last run, the segment first.
    Q_PROPERTY(QVariantList savedExports READ savedExports NOTIFY runChanged)
    Q_PROPERTY(QString footerNote READ footerNote CONSTANT)
    Q_PROPERTY(QString dataFootnote READ dataFootnote CONSTANT)
    Q_PROPERTY(QString timeRangeFootnote READ timeRangeFootnote CONSTANT)
    Q_PROPERTY(QString annotationsFootnote READ annotationsFootnote CONSTANT)

public:
    explicit SegmentExportPanelModel(QObject* parent = nullptr);
    ~SegmentExportPanelModel() override;

    // Outside a window (tests, tools): the application's export view, the executor, the export
    // service (absent: one of the panel's own) and, when given, the writers in place of the engine's.
    void setApplication(std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> model,
                        std::shared_ptr<nevo::Executor> executor,
                        std::shared_ptr<nevo::exportpanels::ExportPanelWriters> writers = nullptr,
                        std::shared_ptr<nevo::exportpanels::ExportService> service = nullptr);

    // The compact layout's panel: a saved segment is handed to `prepareShares` (set before the
    // recording).
    void setCompactLayout(decltype(nevo::exportpanels::SegmentExportPanel::prepareShares) prepareShares);

    void classBegin() override { completed_ = false; }
    void componentComplete() override;

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    ViewerModel* viewer() const;
    void setViewer(ViewerModel* viewer);
    QString recordingId() const { return recordingId_; }
    void setRecordingId(const QString& id);
    double initialStart() const { return initialStart_; }
    void setInitialStart(double seconds);
    double initialEnd() const { return initialEnd_; }
    void setInitialEnd(double seconds);
    QVariantList initialChannels() const { return initialChannels_; }
    void setInitialChannels(const QVariantList& channels);
    QString initialSourceRunId() const { return initialSourceRunId_; }
    void setInitialSourceRunId(const QString& id);
    bool startsFromRecordingFiles() const { return startsFromRecordingFiles_; }
    void setStartsFromRecordingFiles(bool on);

    bool found() const { return panel_ != nullptr; }
    // The panel itself, for tests and tools; null until it opened.
    nevo::exportpanels::SegmentExportPanel* panel() const { return panel_.get(); }
    QString subtitle() const;
    QString introductionNote() const;
    bool showsDataSection() const { return view_.showsDataSection; }
    QString sourceLabel() const;
    QVariantList sourceChoices() const;
    QVariant runCaution() const;
    QVariant runTag() const;
    QString runChangeSummary() const;
    double startSeconds() const;
    void setStartSeconds(double seconds);
    double endSeconds() const;
    void setEndSeconds(double seconds);
    QString lengthText() const;
    QVariant useViewerWindowTitle() const;
    QVariant wholeRecordingTitle() const;
    QString rateValueText() const;
    QVariantList rateChoices() const;
    QString rateNote() const;
    bool includeAnnotations() const;
    void setIncludeAnnotations(bool on);
    bool includeEventsTSV() const;
    void setIncludeEventsTSV(bool on);
    QString channelCountText() const;
    QString channelInformationText() const;
    bool showsViewerRows() const { return view_.showsViewerRows; }
    QVariantList chips() const { return chips_; }
    bool channelListScrolls() const { return view_.channelListScrolls; }
    bool showsNoChannelWarning() const { return panel_ && view_.showsNoChannelWarning; }
    QVariant badChannelNote() const;
    QString summaryCard() const;
    QString summaryCardText() const;
    QStringList summaryLines() const;
    QVariant refusal() const;
    bool canExport() const { return panel_ && view_.canExport; }
    bool isExporting() const;
    QString exportButtonTitle() const;
    QVariant status() const;
    QVariantList savedExports() const;
    QString footerNote() const;
    QString dataFootnote() const;
    QString timeRangeFootnote() const;
    QString annotationsFootnote() const;

    // "" chooses Raw.
    Q_INVOKABLE void setSourceRun(const QString& id);
    Q_INVOKABLE void setTargetRate(double rate);
    Q_INVOKABLE void toggleChannel(qint64 index);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void selectViewerRows();
    Q_INVOKABLE void clearChannels();
    Q_INVOKABLE void useViewerWindow();
    Q_INVOKABLE void useWholeRecording();
    Q_INVOKABLE void startExport();
    Q_INVOKABLE void cancelExport();
    // The panel goes away: its run is cancelled.
    Q_INVOKABLE void close();
    // Show in Folder of one saved file (by its record's id): its folder, once the store verified
    // it; a missing or changed file opens nothing and the status says why.
    Q_INVOKABLE void showInFolder(const QString& id);

signals:
    void inputsChanged();
    // By section: the data source, the range and rate, what goes in, the summary and the run.
    void sourceChanged();
    void rangeChanged();
    void contentsChanged();
    void runChanged();
    void chipsChanged();
    // After every refresh, whatever changed: for a layout's own model over this one.
    void changed();

private:
    void open();
    void refresh();

    QPointer<WorkspaceWindowModel> workspace_;
    QPointer<ViewerModel> viewer_;
    QString recordingId_;
    double initialStart_ = 0;
    double initialEnd_ = 0;
    QVariantList initialChannels_;
    QString initialSourceRunId_;
    bool startsFromRecordingFiles_ = false;
    bool completed_ = true;  // QML clears it until its creation ends
    bool compact_ = false;
    decltype(nevo::exportpanels::SegmentExportPanel::prepareShares) phoneShares_;
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> appModel_;  // the one in use
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> ownModel_;
    std::shared_ptr<nevo::Executor> ownExecutor_;
    std::shared_ptr<nevo::exportpanels::ExportPanelWriters> ownWriters_;
    std::shared_ptr<nevo::exportpanels::ExportService> ownService_;
    std::unique_ptr<nevo::exportpanels::SegmentExportPanel> panel_;
    nevo::exportpanels::SegmentExportView view_;
    QVariantList savedExports_;
    QVariantList chips_;
    bool runCancelRequested_ = false;
    nevo::Subscription runWatch_;
    nevo::exportpanels::SavedExportReveal reveal_;
    PropertyNotices notices_{
        this,
        {&SegmentExportPanelModel::sourceChanged, &SegmentExportPanelModel::rangeChanged,
         &SegmentExportPanelModel::contentsChanged, &SegmentExportPanelModel::runChanged}};
};
