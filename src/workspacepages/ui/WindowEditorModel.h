#pragma once

// The saved-window or excluded-window editor of one recording as QML sees it: the form (label or
// title and note, start and end or duration, the channels of a saved window), whether it may be
// saved and why not, the recording's windows as cards with their availability, and the editor's
// actions (save, edit, a new window, delete at once, delete a compact list's rows by offsets,
// Return, which saves only in a side panel). A failed save keeps the form and shows the model's
// error. It is given the window (`workspace`), whose context supplies the application's view.
// GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "base/Subscription.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"
#include "workspacepages/research/AssetPages.h"

class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")

// A window's card.
struct WindowEditorRow {
    QString id, title, detail, note, problem, identifier, deleteLabel;
    bool isChosen = false;
    bool operator==(const WindowEditorRow&) const = default;
};
// A channel chip of a saved window.
struct WindowChannelRow {
    int index = 0;
    QString label;
    bool on = false;
    bool operator==(const WindowChannelRow&) const = default;
};

class WindowEditorModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    // "saved" or "excluded".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY inputsChanged)
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY inputsChanged)
    Q_PROPERTY(double initialStart READ initialStart WRITE setInitialStart NOTIFY inputsChanged)
    Q_PROPERTY(double initialDuration READ initialDuration WRITE setInitialDuration NOTIFY inputsChanged)
    // Shown as a closable side panel: Return saves there.
    Q_PROPERTY(bool isPanel READ isPanel WRITE setIsPanel NOTIFY inputsChanged)
    Q_PROPERTY(bool hasRecording READ hasRecording NOTIFY formChanged)
    Q_PROPERTY(QString recordingName READ recordingName NOTIFY formChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY formChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY formChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY formChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY formChanged)
    Q_PROPERTY(double start READ start WRITE setStart NOTIFY formChanged)
    // A saved window's end; an excluded window's duration.
    Q_PROPERTY(double end READ end WRITE setEnd NOTIFY formChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY formChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY formChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY validationChanged)
    Q_PROPERTY(QString validationMessage READ validationMessage NOTIFY validationChanged)
    // The recording's windows as cards (roles id, title, detail, note, problem, isChosen,
    // identifier, deleteLabel), keyed by window id.
    Q_PROPERTY(RecordListModel* windows READ windows CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY listsChanged)
    // A saved window's channel chips (roles index, label, on), keyed by index, and their labels.
    Q_PROPERTY(RecordListModel* channels READ channels CONSTANT)
    Q_PROPERTY(QStringList channelLabels READ channelLabels NOTIFY listsChanged)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY listsChanged)

public:
    explicit WindowEditorModel(QObject* parent = nullptr);

    void setApplication(std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model);

    // Shows constant windows of a recording handed in, instead of the application's: the form
    // opens on `form` (its label, start and end), the lists are these windows, and nothing is
    // saved, edited or deleted (the user guide's pictures).
    struct Sample {
        nevo::Recording recording;
        std::vector<nevo::SavedResearchWindow> saved;
        std::vector<nevo::ExcludedAnalysisWindow> excluded;
        std::string label;
        double start = 0;
        double end = 10;
    };
    void showSample(Sample sample);
    bool isSample() const { return sample_.has_value(); }

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString kind() const { return excluded_ ? QStringLiteral("excluded") : QStringLiteral("saved"); }
    void setKind(const QString& kind);
    QString recordingId() const;
    void setRecordingId(const QString& id);
    double initialStart() const { return initialStart_; }
    void setInitialStart(double s);
    double initialDuration() const { return initialDuration_; }
    void setInitialDuration(double d);
    bool isPanel() const { return isPanel_; }
    void setIsPanel(bool panel);
    bool hasRecording() const { return recording_.has_value(); }
    QString recordingName() const;
    bool editing() const;
    QString heading() const;
    QString saveTitle() const;
    QString label() const;
    void setLabel(const QString& t);
    QString note() const;
    void setNote(const QString& t);
    double start() const;
    void setStart(double s);
    double end() const;
    void setEnd(double e);
    double duration() const;
    void setDuration(double d);
    QString durationText() const;
    QString endText() const;
    bool canSave() const;
    QString validationMessage() const;
    RecordListModel* windows() const { return windows_; }
    const std::vector<WindowEditorRow>& windowRows() const { return windows_->rows(); }
    QString countText() const;
    RecordListModel* channels() const { return channels_; }
    QStringList channelLabels() const;
    QString channelCountText() const;

    // True when the window was stored (the form then starts a new window).
    Q_INVOKABLE bool save();
    Q_INVOKABLE void edit(const QString& id);
    Q_INVOKABLE void startNewWindow();
    // A card's delete, at once: the form first starts a new window when it held that one.
    Q_INVOKABLE void deleteWindow(const QString& id);
    // A compact list's swipe: the windows at these offsets of the list as shown; the form stays.
    Q_INVOKABLE void deleteOffsets(const QVariantList& offsets);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void selectNoChannels();
    Q_INVOKABLE void toggleChannel(int index);
    // Return in the form: saves in a side panel while saving is allowed; true when it saved.
    Q_INVOKABLE bool returnPressed();

signals:
    void inputsChanged();
    void formChanged();
    void validationChanged();
    void listsChanged();

private:
    void reopen();
    // After every change: the lists follow, then QML hears what changed.
    void publish();
    std::vector<nevo::SavedResearchWindow> savedList() const;
    std::vector<nevo::ExcludedAnalysisWindow> excludedList() const;

    QPointer<WorkspaceWindowModel> workspace_;
    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model_;
    nevo::Subscription subscription_;
    bool excluded_ = false;
    bool isPanel_ = false;
    double initialStart_ = 0;
    double initialDuration_ = 10;
    std::optional<nevo::Uuid> recordingId_;
    std::optional<nevo::Recording> recording_;
    nevo::workspacepages::SavedWindowEditor saved_;
    nevo::workspacepages::ExcludedWindowEditor excludedEditor_;
    std::optional<Sample> sample_;
    RecordList<WindowEditorRow>* windows_;
    RecordList<WindowChannelRow>* channels_;
    PropertyNotices notices_{this,
                             {&WindowEditorModel::inputsChanged, &WindowEditorModel::formChanged,
                              &WindowEditorModel::validationChanged, &WindowEditorModel::listsChanged}};
};
