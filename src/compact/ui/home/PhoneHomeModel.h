#pragma once

// The compact Home tab as QML sees it: the header's page, the import card, the empty state, the
// activity page (the continue card and the day-grouped timeline) and the library list (search,
// star filter, sort, selection, swipe rows and menus, flattened into one list of headers and
// rows), and the requests it presents (the one-line prompt, the viewer, the two delete
// confirmations, the move sheet). Every record is read from and changed through the
// application's compact Home view (`PhoneHomeAppModel`); ids cross as upper-case UUID texts.
// Made by the compact window model; GUI thread only.

#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

#include "kit/ui/PropertyNotices.h"
#include "base/Subscription.h"
#include "compact/ui/common/PhoneActivityRows.h"
#include "compact/home/PhoneActivity.h"
#include "compact/home/PhoneHome.h"
#include "kit/PhoneTimeTexts.h"
#include "analysis/ui/RecordingActivityStripView.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "library/IntakeAppModel.h"

class PhoneMoveToSubjectModel;
class PhoneNameRecordingModel;
class PhoneCSVImportModel;
class PhoneRecordingPageModel;
class PhoneSavedRunModel;
Q_MOC_INCLUDE("compact/ui/common/PhoneMoveToSubjectModel.h")
Q_MOC_INCLUDE("compact/ui/home/PhoneNameRecordingModel.h")
Q_MOC_INCLUDE("compact/ui/home/PhoneCSVImportModel.h")
Q_MOC_INCLUDE("compact/ui/recording/PhoneRecordingPageModel.h")
Q_MOC_INCLUDE("compact/ui/recording/PhoneSavedRunModel.h")
Q_MOC_INCLUDE("compact/ui/sheets/PhoneSheetMaker.h")
class PhoneSheetMaker;

// One row of the flattened library list: a subject or no-subject header, or a recording.
struct PhoneLibraryRow {
    QString key;   // the group id of a header, "recording-<UUID>" of a recording
    QString kind;  // "subject", "noSubject", "recording"
    QString groupId;
    QString title;
    int count = 0;
    bool isOpen = true;
    double lead = 0;  // space above a header (12, or 4 after a group that shows nothing); above a plain
                      // group's card (14)
    QString subjectId;
    bool subjectPinned = false;
    QString recordingId;
    QString durationText;
    bool isStarred = false;
    bool isPinned = false;
    QString statusTag;
    QString spokenValue;
    bool isSelected = false;
    bool isFirstInCard = false;
    bool isLastInCard = false;
    double separatorInset = 18;
    bool operator==(const PhoneLibraryRow&) const = default;
};

class PhoneHomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    // Makes the recording sheets' view-models (null outside a window).
    Q_PROPERTY(PhoneSheetMaker* sheets READ sheets NOTIFY sheetsChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY screenChanged)
    // "nothing", "emptyState", "activity" or "library".
    Q_PROPERTY(QString content READ content NOTIFY screenChanged)
    Q_PROPERTY(bool importsEnabled READ importsEnabled NOTIFY screenChanged)
    Q_PROPERTY(bool emptyStateEnabled READ emptyStateEnabled NOTIFY screenChanged)
    Q_PROPERTY(QString sampleLinkTitle READ sampleLinkTitle NOTIFY screenChanged)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY importChanged)
    Q_PROPERTY(QString importTitle READ importTitle NOTIFY importChanged)
    Q_PROPERTY(QString importLine READ importLine NOTIFY importChanged)
    Q_PROPERTY(QString importPhase READ importPhase NOTIFY importChanged)
    Q_PROPERTY(double importFraction READ importFraction NOTIFY importChanged)

    // ---- the activity page ----
    Q_PROPERTY(bool hasContinue READ hasContinue NOTIFY continueChanged)
    Q_PROPERTY(QString continueRecordingId READ continueRecordingId NOTIFY continueChanged)
    Q_PROPERTY(QString continueName READ continueName NOTIFY continueChanged)
    Q_PROPERTY(QString continueSubtitle READ continueSubtitle NOTIFY continueChanged)
    Q_PROPERTY(QString continuePosition READ continuePosition NOTIFY continueChanged)
    Q_PROPERTY(QString continueLength READ continueLength NOTIFY continueChanged)
    Q_PROPERTY(double continueFraction READ continueFraction NOTIFY continueChanged)
    // Roles: the fields of PhoneActivityRow.
    Q_PROPERTY(RecordListModel* activityRows READ activityRows CONSTANT)

    // ---- the library list ----
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY libraryChanged)
    Q_PROPERTY(bool starredOnly READ starredOnly WRITE setStarredOnly NOTIFY libraryChanged)
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY libraryChanged)
    Q_PROPERTY(QStringList sorts READ sorts CONSTANT)
    Q_PROPERTY(bool isSelecting READ isSelecting NOTIFY libraryChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY libraryChanged)
    Q_PROPERTY(QString selectionNote READ selectionNote NOTIFY libraryChanged)
    Q_PROPERTY(bool showsSelectionBar READ showsSelectionBar NOTIFY libraryChanged)
    Q_PROPERTY(QString openRow READ openRow WRITE setOpenRow NOTIFY libraryChanged)
    // The no-match line; empty while the groups show.
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY libraryChanged)
    // Roles: the fields of PhoneLibraryRow.
    Q_PROPERTY(RecordListModel* libraryRows READ libraryRows CONSTANT)

    // ---- the stack and the presentations ----
    // The recording whose page is on the stack; empty for none.
    Q_PROPERTY(QString presentedRecordingId READ presentedRecordingId NOTIFY presentedRecordingChanged)
    Q_PROPERTY(bool showsImporter READ showsImporter WRITE setShowsImporter NOTIFY screenChanged)
    Q_PROPERTY(bool showsGuide READ showsGuide WRITE setShowsGuide NOTIFY screenChanged)
    Q_PROPERTY(bool hasPrompt READ hasPrompt NOTIFY promptChanged)
    Q_PROPERTY(QString promptId READ promptId NOTIFY promptChanged)
    Q_PROPERTY(QString promptTitle READ promptTitle NOTIFY promptChanged)
    Q_PROPERTY(QString promptAction READ promptAction NOTIFY promptChanged)
    Q_PROPERTY(QString promptInitial READ promptInitial NOTIFY promptChanged)
    Q_PROPERTY(bool hasViewer READ hasViewer NOTIFY viewerChanged)
    // The viewer request's recording: the cover keys on it.
    Q_PROPERTY(QString viewerRecordingId READ viewerRecordingId NOTIFY viewerChanged)
    Q_PROPERTY(QVariant viewerStart READ viewerStart NOTIFY viewerChanged)
    Q_PROPERTY(bool hasDeleteRecordings READ hasDeleteRecordings NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteRecordingsId READ deleteRecordingsId NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteRecordingsTitle READ deleteRecordingsTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteRecordingsMessage READ deleteRecordingsMessage CONSTANT)
    Q_PROPERTY(QString deleteRecordingsButton READ deleteRecordingsButton NOTIFY deleteChanged)
    Q_PROPERTY(bool hasDeleteSubject READ hasDeleteSubject NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteSubjectTitle READ deleteSubjectTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteSubjectMessage READ deleteSubjectMessage NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteSubjectButton READ deleteSubjectButton NOTIFY deleteChanged)
    Q_PROPERTY(bool hasMove READ hasMove NOTIFY promptChanged)
    Q_PROPERTY(QString moveId READ moveId NOTIFY promptChanged)
    Q_PROPERTY(ActivityStripFeed activityStrip READ activityStrip CONSTANT)

public:
    using Clock = std::function<nevo::Timestamp()>;

    explicit PhoneHomeModel(std::shared_ptr<nevo::compact::PhoneHomeAppModel> app, QObject* parent = nullptr);
    ~PhoneHomeModel() override;

    // What the pages and sheets the tab makes are given: the executor their background work runs
    // on, the activity strips' feed and the application's intake (the naming and CSV sheets).
    PhoneSheetMaker* sheets() const { return sheets_; }
    void setSheets(PhoneSheetMaker* sheets);
    void setPageContext(std::shared_ptr<nevo::Executor> executor, ActivityStripFeed strips,
                        std::shared_ptr<nevo::library::IntakeAppModel> intake);
    // Tests and tools fix the clock and the calendar (the user's own otherwise).
    void setClock(Clock clock, nevo::kit::PhoneCalendar calendar);
    const Clock& clock() const { return clock_; }
    const nevo::kit::PhoneCalendar& calendar() const { return calendar_; }
    const nevo::compact::PhoneHome& core() const { return home_; }

    int page() const { return static_cast<int>(home_.page()); }
    void setPage(int page);
    QString content() const;
    bool importsEnabled() const { return home_.importsEnabled(); }
    bool emptyStateEnabled() const { return home_.emptyStateEnabled(); }
    QString sampleLinkTitle() const;
    bool isImporting() const;
    QString importTitle() const;
    QString importLine() const;
    QString importPhase() const;
    double importFraction() const;

    bool hasContinue() const { return !continue_.recordingId.isEmpty(); }
    QString continueRecordingId() const { return continue_.recordingId; }
    QString continueName() const { return continue_.name; }
    QString continueSubtitle() const { return continue_.subtitle; }
    QString continuePosition() const { return continue_.position; }
    QString continueLength() const { return continue_.length; }
    double continueFraction() const { return continue_.fraction; }
    RecordList<PhoneActivityRow>* activityRows() const { return activityRows_; }

    QString searchText() const;
    void setSearchText(const QString& text);
    bool starredOnly() const { return home_.starredOnly(); }
    void setStarredOnly(bool on);
    QString sort() const;
    void setSort(const QString& sort);
    QStringList sorts() const;
    bool isSelecting() const { return home_.isSelecting(); }
    int selectionCount() const { return static_cast<int>(home_.selection().size()); }
    QString selectionNote() const;
    bool showsSelectionBar() const { return home_.showsSelectionBar(); }
    QString openRow() const;
    void setOpenRow(const QString& row);
    QString noMatchText() const { return noMatch_; }
    RecordList<PhoneLibraryRow>* libraryRows() const { return libraryRows_; }

    QString presentedRecordingId() const;
    bool showsImporter() const { return home_.showsImporter(); }
    void setShowsImporter(bool on);
    bool showsGuide() const { return home_.showsGuide(); }
    void setShowsGuide(bool on);
    bool hasPrompt() const { return home_.prompt().has_value(); }
    QString promptId() const;
    QString promptTitle() const;
    QString promptAction() const;
    QString promptInitial() const;
    bool hasViewer() const { return home_.viewer().has_value(); }
    QString viewerRecordingId() const;
    QVariant viewerStart() const;
    bool hasDeleteRecordings() const { return home_.deletingRecordings().has_value(); }
    QString deleteRecordingsId() const;
    QString deleteRecordingsTitle() const;
    QString deleteRecordingsMessage() const;
    QString deleteRecordingsButton() const;
    bool hasDeleteSubject() const { return home_.deletingSubject().has_value(); }
    QString deleteSubjectTitle() const;
    QString deleteSubjectMessage() const;
    QString deleteSubjectButton() const;
    bool hasMove() const { return home_.moving().has_value(); }
    QString moveId() const;
    ActivityStripFeed activityStrip() const { return strips_; }

    // ---- the pages and sheets it makes, each a child of `parent` ----
    Q_INVOKABLE PhoneRecordingPageModel* makeRecordingPage(QObject* parent, const QUuid& recordingId);
    Q_INVOKABLE PhoneSavedRunModel* makeSavedRun(QObject* parent, const QString& runId);
    Q_INVOKABLE PhoneNameRecordingModel* makeNamingSheet(QObject* parent);
    Q_INVOKABLE PhoneCSVImportModel* makeCSVSheet(QObject* parent);

    // ---- actions ----
    Q_INVOKABLE void openRecording(const QUuid& recordingId);
    // The stack left the recording page (Back): the request to present it is cleared.
    Q_INVOKABLE void recordingPageClosed();
    // The viewer five seconds before `place` (none: NaN or undefined), never below 0.
    Q_INVOKABLE void openViewer(const QUuid& recordingId, const QVariant& place = {});
    Q_INVOKABLE void closeViewer();
    // A line of the timeline: the viewer for a viewed recording, the page for the other kinds of
    // a recording; a saved record's page is `activityDestination`'s.
    Q_INVOKABLE void openActivity(const QString& entryId);
    // What a run, preprocessing or handoff line pushes: {kind: "savedRun", runId} (the run still
    // saved), {kind: "unavailable", title}, {kind: "preprocessingRuns" | "handoffs", recordingId,
    // highlighted}.
    Q_INVOKABLE QVariantMap activityDestination(const QString& entryId) const;
    Q_INVOKABLE void continuePlay();

    Q_INVOKABLE void toggleSelecting();
    Q_INVOKABLE void toggleSelection(const QUuid& recordingId);
    Q_INVOKABLE void requestRename(const QUuid& recordingId);
    Q_INVOKABLE void requestDelete(const QUuid& recordingId);
    Q_INVOKABLE void requestMove(const QUuid& recordingId);
    Q_INVOKABLE void requestRenameSubject(const QString& subjectId);
    Q_INVOKABLE void requestDeleteSubject(const QString& subjectId);
    Q_INVOKABLE void requestNewSubject();
    Q_INVOKABLE void setStarred(const QUuid& recordingId, bool starred);
    Q_INVOKABLE void setPinned(const QUuid& recordingId, bool pinned);
    Q_INVOKABLE void setSubjectPinned(const QString& subjectId, bool pinned);
    Q_INVOKABLE void setGroupOpen(const QString& groupId, bool open);
    Q_INVOKABLE void copyName(const QUuid& recordingId);
    Q_INVOKABLE void moveSelection();
    Q_INVOKABLE void deleteSelection();

    Q_INVOKABLE void savePrompt(const QString& text);
    Q_INVOKABLE void closePrompt();
    Q_INVOKABLE void confirmDeleteRecordings();
    Q_INVOKABLE void closeDeleteRecordings();
    Q_INVOKABLE void confirmDeleteSubject();
    Q_INVOKABLE void closeDeleteSubject();
    // The move sheet of the pending move request, a child of `parent`.
    Q_INVOKABLE PhoneMoveToSubjectModel* makeMoveSheet(QObject* parent);
    Q_INVOKABLE void moveFinished();

    // The picker's files (local file URLs); a picker failure's sentence goes to the alert.
    Q_INVOKABLE void importFiles(const QList<QUrl>& files);
    Q_INVOKABLE void pickerFailed(const QString& message);
    Q_INVOKABLE void cancelImport();
    Q_INVOKABLE void openSample();
    // Ask for the file picker (the window's import request).
    Q_INVOKABLE void requestImport();
    // Brings the day titles up to date ("Today" rolls over when the page is drawn again).
    Q_INVOKABLE void refresh();

signals:
    // By section: the screen, the import under way, the Continue card, the library's search and
    // selection, the prompts, the delete confirmations, the viewer cover.
    void screenChanged();
    void importChanged();
    void continueChanged();
    void libraryChanged();
    void promptChanged();
    void deleteChanged();
    void viewerChanged();
    void sheetsChanged();
    void presentedRecordingChanged();
    // The file picker is to open (the window's request, or the tab's own).
    void importerRequested();

private:
    PhoneSheetMaker* sheets_ = nullptr;
    struct ContinueCard {
        QString recordingId, name, subtitle, position, length;
        double fraction = 0;
    };
    void appChanged(nevo::compact::PhoneHomeChange change);
    void rebuildLibrary();
    void rebuildActivity();
    void publish();
    const nevo::Recording* recording(const QString& id) const;
    const nevo::Recording* recording(const QUuid& id) const;
    const nevo::store::LibraryPatient* subject(const QString& id) const;

    std::shared_ptr<nevo::compact::PhoneHomeAppModel> app_;
    nevo::compact::PhoneHome home_;
    std::shared_ptr<nevo::Executor> executor_;
    ActivityStripFeed strips_;
    std::shared_ptr<nevo::library::IntakeAppModel> intake_;
    nevo::Subscription subscription_;
    Clock clock_;
    nevo::kit::PhoneCalendar calendar_;
    RecordList<PhoneLibraryRow>* libraryRows_;
    RecordList<PhoneActivityRow>* activityRows_;
    std::vector<nevo::compact::PhoneActivityEntry> entries_;
    // The library in the chosen order, kept until the recordings or the sort change.
    std::vector<const nevo::Recording*> sorted_;
    bool sortedValid_ = false;
    ContinueCard continue_;
    QString noMatch_;
    PropertyNotices notices_{
        this,
        {&PhoneHomeModel::screenChanged, &PhoneHomeModel::importChanged, &PhoneHomeModel::continueChanged,
         &PhoneHomeModel::libraryChanged, &PhoneHomeModel::promptChanged, &PhoneHomeModel::deleteChanged,
         &PhoneHomeModel::viewerChanged}};
};
