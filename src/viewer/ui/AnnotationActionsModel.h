#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>
#include <optional>
#include <set>
#include <QtQml/qqmlregistration.h>

#include "viewer/annotations/AnnotationActions.h"
#include "viewer/annotations/QuickAnnotation.h"

class AnnotationEditorModel;
class ViewerModel;
Q_MOC_INCLUDE("viewer/ui/AnnotationEditorModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")

// The annotation actions of one viewer screen (`ViewerModel.annotations.actions`): save, delete,
// restore, overlay visibility and jumps, the quick-annotation draft with its bubble, and the one
// annotation editor the viewer and its list open. Every change re-reads the recording from the
// application model, changes a copy and hands it to AppModel::updateRecording; nothing of the
// recording is kept here. The shown annotations are the screen's. GUI thread only.
class AnnotationActionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each viewer screen makes its own annotation actions")
    Q_PROPERTY(ViewerModel* viewer READ viewer CONSTANT)
    Q_PROPERTY(bool recordingAvailable READ recordingAvailable NOTIFY recordingChanged)
    Q_PROPERTY(double previewEnd READ previewEnd NOTIFY recordingChanged)
    Q_PROPERTY(double redLineTime READ redLineTime NOTIFY windowChanged)
    Q_PROPERTY(QStringList visibleAnnotationIds READ visibleAnnotationIds NOTIFY overlaysChanged)
    Q_PROPERTY(AnnotationEditorModel* editor READ editor CONSTANT)

    // ---- quick annotation ----
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)
    Q_PROPERTY(QString draftText READ draftText WRITE setDraftText NOTIFY draftChanged)
    Q_PROPERTY(QString draftKind READ draftKind WRITE setDraftKind NOTIFY draftChanged)
    Q_PROPERTY(QString draftTimeText READ draftTimeText NOTIFY draftChanged)
    Q_PROPERTY(QString draftDurationText READ draftDurationText NOTIFY draftChanged)  // "" without one
    Q_PROPERTY(QString draftChannelLabel READ draftChannelLabel NOTIFY draftChanged)
    Q_PROPERTY(bool canAddDraft READ canAddDraft NOTIFY draftChanged)
    Q_PROPERTY(QString draftIdentifyingWarning READ draftIdentifyingWarning NOTIFY draftChanged)
    // lineX, hasBand, bandX, bandWidth, bubbleX, bubbleY (trace-area points).
    Q_PROPERTY(QVariantMap draftLayout READ draftLayout NOTIFY draftLayoutChanged)
    Q_PROPERTY(bool annotateHintShown READ annotateHintShown NOTIFY draftLayoutChanged)
    Q_PROPERTY(QString annotateHintText READ annotateHintText CONSTANT)
    Q_PROPERTY(QStringList recentTexts READ recentTexts NOTIFY recordingChanged)

public:
    AnnotationActionsModel(ViewerModel& viewer, QObject* parent);
    ~AnnotationActionsModel() override;

    ViewerModel* viewer() const { return &viewer_; }
    AnnotationEditorModel* editor() const { return editor_; }

    // The recording as the application model holds it now (none when it is gone).
    std::optional<nevo::Recording> currentRecording() const;
    bool recordingAvailable() const { return currentRecording().has_value(); }
    double previewEnd() const;
    double redLineTime() const;
    double windowDuration() const;
    QStringList visibleAnnotationIds() const;
    std::set<nevo::Uuid> visibleAnnotationSet() const;
    Q_INVOKABLE bool isOverlayVisible(const QUuid& id) const;

    // ---- actions ----
    // False when nothing was stored (empty text, no recording or a failed update).
    bool save(const nevo::AnnotationEditorRequest& request);
    Q_INVOKABLE void deleteAnnotation(const QUuid& id);
    Q_INVOKABLE void restoreAnnotation(const QUuid& id);
    Q_INVOKABLE void toggleOverlay(const QUuid& id);
    // Moves the window to start there and closes the annotation sheet.
    Q_INVOKABLE void jump(double seconds);
    // The embedded list's header buttons: the annotation sheet closes first, then annotate mode
    // flips, or a draft (or the editor) opens at the red line.
    Q_INVOKABLE void toggleAnnotationModeFromList();
    Q_INVOKABLE void addAtRedLineFromList();
    // The editor for a new annotation at the red line, or for an existing one.
    Q_INVOKABLE void openNewEditor();
    Q_INVOKABLE void openEditorFor(const QUuid& annotationId);
    void openEditor(const nevo::AnnotationEditorRequest& request);
    // The editor for a new note over a range chosen in the trace area (the caliper's A to B):
    // `start` already held within the recording, which ends at `recordingEnd`.
    Q_INVOKABLE void openRangeEditor(double start, double duration, double recordingEnd);

    // ---- quick annotation (trace-area points) ----
    bool hasDraft() const { return draft_.has_value(); }
    QString draftText() const;
    void setDraftText(const QString& text);
    QString draftKind() const;
    void setDraftKind(const QString& raw);
    QString draftTimeText() const;
    QString draftDurationText() const;
    QString draftChannelLabel() const;
    bool canAddDraft() const;
    QString draftIdentifyingWarning() const;
    QVariantMap draftLayout() const;
    bool annotateHintShown() const;
    QString annotateHintText() const { return QString::fromUtf8(nevo::quick_annotation::annotateHintText); }
    QStringList recentTexts() const;
    const std::optional<nevo::QuickAnnotationDraft>& draft() const { return draft_; }

    // A secondary click, or a click while annotating; hoverX < 0 without a hover point.
    Q_INVOKABLE void pointDraft(double x, double y, double hoverX = -1, const QString& hoverLabel = {});
    Q_INVOKABLE void spanDraft(double startX, double endX, double startY);
    // `newAnnotation`: a draft at the red line when the plot has width, else the editor.
    Q_INVOKABLE void addAnnotationAtRedLine();
    // The draft layer's background: moves the draft while annotating, else closes it.
    Q_INVOKABLE void backgroundTap(double x, double y);
    Q_INVOKABLE void addDraft();
    Q_INVOKABLE void addRecentText(const QString& text);
    Q_INVOKABLE void moreDraft();
    Q_INVOKABLE void cancelDraft();

signals:
    void recordingChanged();
    void windowChanged();
    void overlaysChanged();
    void draftChanged();
    void draftLayoutChanged();
    // The annotation sheet should close (a jump from the list).
    void closeListRequested();

private:
    void viewerMoved();
    bool update(const nevo::Recording& recording);
    void setVisible(const std::set<nevo::Uuid>& ids);
    nevo::quick_annotation::Screen screen() const;
    void setDraft(std::optional<nevo::QuickAnnotationDraft> draft);
    void closeReview();

    ViewerModel& viewer_;
    AnnotationEditorModel* editor_ = nullptr;
    std::optional<nevo::QuickAnnotationDraft> draft_;
};
