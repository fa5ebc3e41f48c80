#pragma once

// The compact page of one recording as QML sees it: the header (name, facts line, star, the More
// menu's labels), the preview's ten seconds of traces around the current place with the red line
// and the scrubber, the workflow panel (its pull fraction, gestures and scroll coupling, its
// action bar, the Activity, Tools and Info sections), and everything it pushes and presents.
//
// The preview is loaded in the background through the viewer's window cache: a new preview key
// (a new quarter second of window start, another montage, channel or filter) waits 0.12 s and
// then starts a load, so a scrubber drag loads only where it rests; a newer load supersedes an
// older one (its result is dropped), and a failed load leaves the traces shown. GUI thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/ui/PropertyNotices.h"
#include "analysis/ui/RecordingActivityStripView.h"
#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "base/Subscription.h"
#include "compact/ui/common/PhoneActivityRows.h"
#include "compact/recording/PhoneRecordingPage.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/RecordList.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/SignalTrace.h"

namespace nevo {
class WaveformWindowCache;
}
class PhoneMoveToSubjectModel;
class PhoneStartAnalysisModel;
Q_MOC_INCLUDE("compact/ui/common/PhoneMoveToSubjectModel.h")
Q_MOC_INCLUDE("compact/ui/analysis/PhoneStartAnalysisModel.h")

class PhoneRecordingPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(QString recordingId READ recordingId CONSTANT)
    Q_PROPERTY(bool found READ found NOTIFY headerChanged)
    Q_PROPERTY(QString name READ name NOTIFY headerChanged)
    Q_PROPERTY(QString factsLine READ factsLine NOTIFY headerChanged)
    Q_PROPERTY(bool isStarred READ isStarred NOTIFY headerChanged)
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY headerChanged)
    Q_PROPERTY(ActivityStripFeed activityStrip READ activityStrip CONSTANT)

    // ---- the place, the preview and the scrubber ----
    Q_PROPERTY(double place READ place NOTIFY placeChanged)
    Q_PROPERTY(QString placeText READ placeText NOTIFY placeChanged)
    Q_PROPERTY(double scrubberFraction READ scrubberFraction NOTIFY placeChanged)
    Q_PROPERTY(double tracesStart READ tracesStart NOTIFY tracesChanged)
    Q_PROPERTY(QStringList traceLabels READ traceLabels NOTIFY tracesChanged)
    // Where the red line stands across the band: (place − start) / 10 within 0 ... 1.
    Q_PROPERTY(double redLineFraction READ redLineFraction NOTIFY placeChanged)
    Q_PROPERTY(QString previewKey READ previewKey NOTIFY placeChanged)
    // A load is waiting or running.
    Q_PROPERTY(bool isLoadingPreview READ isLoadingPreview NOTIFY previewStateChanged)

    // ---- the workflow panel ----
    Q_PROPERTY(double pullFraction READ pullFraction NOTIFY panelChanged)
    Q_PROPERTY(bool pulledUp READ pulledUp NOTIFY panelChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY panelChanged)
    Q_PROPERTY(int section READ section WRITE setSection NOTIFY panelChanged)
    // "activity", "tools" or "info".
    Q_PROPERTY(QString shownSection READ shownSection NOTIFY panelChanged)
    Q_PROPERTY(QString grabberLabel READ grabberLabel NOTIFY panelChanged)
    // [{title, icon, value, identifier}], in order.
    Q_PROPERTY(QVariantList toolsEntries READ toolsEntries NOTIFY sectionsChanged)
    // [[{label, value}, ...], ...]: the Info section's cards.
    Q_PROPERTY(QVariantList infoGroups READ infoGroups NOTIFY sectionsChanged)
    // Roles: the fields of PhoneActivityRow (identifiers "RecordingActivity-<id>").
    Q_PROPERTY(RecordListModel* activityRows READ activityRows CONSTANT)

    // ---- what the page pushes and presents ----
    // {kind, ...} of the pushed page (module: routeId, module; analysisRun: runId; preprocessingRuns
    // and handoffs: highlighted); empty for none.
    Q_PROPERTY(QVariantMap push READ push NOTIFY navigationChanged)
    // The sheet's case name ("channels", "segment", ...); empty for none.
    Q_PROPERTY(QString sheet READ sheet NOTIFY navigationChanged)
    Q_PROPERTY(bool showsStart READ showsStart WRITE setShowsStart NOTIFY navigationChanged)
    Q_PROPERTY(bool showsExport READ showsExport WRITE setShowsExport NOTIFY navigationChanged)
    Q_PROPERTY(bool hasViewer READ hasViewer NOTIFY navigationChanged)
    Q_PROPERTY(QVariant viewerStart READ viewerStart NOTIFY navigationChanged)
    Q_PROPERTY(double segmentStart READ segmentStart NOTIFY navigationChanged)
    Q_PROPERTY(double segmentEnd READ segmentEnd NOTIFY navigationChanged)
    Q_PROPERTY(bool hasPrompt READ hasPrompt NOTIFY promptChanged)
    Q_PROPERTY(QString promptId READ promptId NOTIFY promptChanged)
    Q_PROPERTY(QString promptTitle READ promptTitle NOTIFY promptChanged)
    Q_PROPERTY(QString promptAction READ promptAction NOTIFY promptChanged)
    Q_PROPERTY(QString promptInitial READ promptInitial NOTIFY promptChanged)
    Q_PROPERTY(bool hasDelete READ hasDelete NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteId READ deleteId NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)
    Q_PROPERTY(QString deleteButton READ deleteButton NOTIFY deleteChanged)
    Q_PROPERTY(bool hasMove READ hasMove NOTIFY promptChanged)
    Q_PROPERTY(QString moveId READ moveId NOTIFY promptChanged)

public:
    using HeaderReader = std::function<nevo::EDFHeader(const std::filesystem::path&)>;
    using Clock = std::function<nevo::Timestamp()>;

    PhoneRecordingPageModel(std::shared_ptr<nevo::compact::PhoneHomeAppModel> app,
                            std::shared_ptr<nevo::Executor> executor, nevo::Uuid recordingID,
                            ActivityStripFeed strips = {}, QObject* parent = nullptr);
    ~PhoneRecordingPageModel() override;

    // Tests and tools: the cache and the header reader of the preview (the shared cache and the
    // EDF parser otherwise), the wait before a load, the clock and calendar of the activity, and
    // the flick prediction time of the panel.
    void setPreviewSource(nevo::WaveformWindowCache* cache, HeaderReader reader);
    void setLoadDelay(int milliseconds);
    void setClock(Clock clock, nevo::kit::PhoneCalendar calendar);
    const nevo::compact::PhoneRecordingPage& core() const { return page_; }
    // The traces shown (shared, never changed once loaded); null before the first load.
    std::shared_ptr<const std::vector<nevo::SignalTrace>> traces() const { return traces_; }
    // Called with the module and context when Start Analysis launches (after the page pushed it).
    void onLaunch(std::function<void(const nevo::compact::PhoneAnalysisRoute&)> launched) {
        launched_ = std::move(launched);
    }
    // The pushed module page's route (a launched module or the Recording Overview); none for
    // another push.
    std::optional<nevo::compact::PhoneAnalysisRoute> pushedRoute() const;

    QString recordingId() const;
    bool found() const { return page_.recording() != nullptr; }
    QString name() const;
    QString factsLine() const;
    bool isStarred() const;
    bool isPinned() const;
    ActivityStripFeed activityStrip() const { return strips_; }
    double place() const { return page_.currentPlace(); }
    QString placeText() const;
    double scrubberFraction() const;
    double tracesStart() const { return tracesStart_; }
    QStringList traceLabels() const;
    double redLineFraction() const;
    QString previewKey() const;
    bool isLoadingPreview() const;
    double pullFraction() const { return page_.pullFraction(); }
    bool pulledUp() const { return page_.pulledUp(); }
    bool isDragging() const { return page_.drag() != 0; }
    int section() const { return page_.section(); }
    void setSection(int section);
    QString shownSection() const;
    QString grabberLabel() const;
    QVariantList toolsEntries() const;
    QVariantList infoGroups() const;
    RecordList<PhoneActivityRow>* activityRows() const { return activityRows_; }
    QVariantMap push() const;
    QString sheet() const;
    bool showsStart() const { return page_.showsStart(); }
    void setShowsStart(bool on);
    bool showsExport() const { return page_.showsExport(); }
    void setShowsExport(bool on);
    bool hasViewer() const { return page_.viewer().has_value(); }
    QVariant viewerStart() const;
    double segmentStart() const { return page_.segmentStart(tracesStart_); }
    double segmentEnd() const { return page_.segmentEnd(tracesStart_); }
    bool hasPrompt() const { return page_.prompt().has_value(); }
    QString promptId() const;
    QString promptTitle() const;
    QString promptAction() const;
    QString promptInitial() const;
    bool hasDelete() const { return page_.deleting().has_value(); }
    QString deleteId() const;
    QString deleteTitle() const;
    QString deleteMessage() const;
    QString deleteButton() const;
    bool hasMove() const { return page_.moving().has_value(); }
    QString moveId() const;

    // The frame for a pull fraction (the page's, or the one on screen while the panel springs to
    // it): {previewHeight, previewOpacity, previewTakesTouches, previewHiddenFromAccessibility,
    // panelTop, panelHeight, titleOpacity, titleHiddenFromAccessibility, showsActionBar,
    // actionBarOpacity}.
    Q_INVOKABLE QVariantMap frame(double pullFraction, double top, double bottom, double height) const;

    // ---- the scrubber ----
    Q_INVOKABLE void scrub(double x, double trackWidth);
    Q_INVOKABLE void adjustPlace(bool increment);
    // ---- the panel ----
    Q_INVOKABLE void panelDragChanged(double translation);
    Q_INVOKABLE void panelDragEnded(double translation, double velocity);
    Q_INVOKABLE void togglePanel();
    Q_INVOKABLE void scrollOffsetChanged(double offset);
    Q_INVOKABLE void scrollPanBegan(double startOffset);
    Q_INVOKABLE void scrollPanChanged(double translation);
    Q_INVOKABLE void scrollPanEnded();
    // ---- actions ----
    Q_INVOKABLE void openViewer();
    Q_INVOKABLE void viewerClosed();
    Q_INVOKABLE void startAnalysis();
    Q_INVOKABLE void openPreprocess();
    Q_INVOKABLE void openOverview();
    // The More menu's "Share Recording Files…": the Recording Files page.
    Q_INVOKABLE void openFiles();
    Q_INVOKABLE void showExportChooser();
    // "files", "segment" or "handoff"; acted on once the chooser has gone.
    Q_INVOKABLE void chooseExport(const QString& choice);
    Q_INVOKABLE void exportChooserClosed();
    Q_INVOKABLE void openTools(int index);
    Q_INVOKABLE void openActivity(const QString& entryId);
    Q_INVOKABLE void showSheet(const QString& sheet);
    Q_INVOKABLE void closeSheet();
    // The pushed page was left.
    Q_INVOKABLE void popPush();
    Q_INVOKABLE void setStarred(bool starred);
    Q_INVOKABLE void setPinned(bool pinned);
    Q_INVOKABLE void markReviewed();
    Q_INVOKABLE void copyName();
    Q_INVOKABLE void requestRename();
    Q_INVOKABLE void savePrompt(const QString& text);
    Q_INVOKABLE void closePrompt();
    Q_INVOKABLE void requestMove();
    Q_INVOKABLE PhoneMoveToSubjectModel* makeMoveSheet(QObject* parent);
    Q_INVOKABLE void moveFinished();
    Q_INVOKABLE void requestDelete();
    Q_INVOKABLE void closeDelete();
    // Deletes the recording; once it is gone the page asks to leave (`dismissRequested`).
    Q_INVOKABLE void confirmDelete();
    // The Start Analysis sheet's panel, a child of `parent`; empty without a recording.
    Q_INVOKABLE PhoneStartAnalysisModel* makeStartAnalysis(QObject* parent);
    // Brings the day titles up to date.
    Q_INVOKABLE void refresh();

signals:
    // By section: the header, the place and its preview, the tools and facts, what the page
    // opens, the prompts, the delete confirmation.
    void headerChanged();
    void placeChanged();
    void sectionsChanged();
    void navigationChanged();
    void promptChanged();
    void deleteChanged();
    void panelChanged();
    void tracesChanged();
    void previewStateChanged();
    void dismissRequested();

private:
    void appChanged();
    void publish();
    void schedulePreview();
    void startPreview();

    std::shared_ptr<nevo::compact::PhoneHomeAppModel> app_;
    std::shared_ptr<nevo::Executor> executor_;
    nevo::compact::PhoneRecordingPage page_;
    ActivityStripFeed strips_;
    nevo::Subscription subscription_;
    nevo::WaveformWindowCache* cache_ = nullptr;
    HeaderReader headerReader_;
    Clock clock_;
    nevo::kit::PhoneCalendar calendar_;
    RecordList<PhoneActivityRow>* activityRows_;
    std::vector<nevo::compact::PhoneActivityEntry> entries_;
    std::function<void(const nevo::compact::PhoneAnalysisRoute&)> launched_;

    QTimer previewTimer_;
    std::string requestedKey_;
    std::string loadedKey_;
    std::shared_ptr<nevo::BackgroundTask> previewTask_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<const std::vector<nevo::SignalTrace>> traces_;
    double tracesStart_ = 0;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    PropertyNotices notices_{
        this,
        {&PhoneRecordingPageModel::headerChanged, &PhoneRecordingPageModel::placeChanged,
         &PhoneRecordingPageModel::sectionsChanged, &PhoneRecordingPageModel::navigationChanged,
         &PhoneRecordingPageModel::promptChanged, &PhoneRecordingPageModel::deleteChanged}};
};
