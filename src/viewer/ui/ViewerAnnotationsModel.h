#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <set>
#include <string>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "base/Uuid.h"
#include "viewer/ViewerAnnotationOverlays.h"

class AnnotationActionsModel;
class ViewerAnnotationMarksModel;
class ViewerModel;
Q_MOC_INCLUDE("viewer/ui/AnnotationActionsModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerAnnotationMarksModel.h")

// The colour of an annotation kind, over the traces and on the timeline.
QColor viewerAnnotationKindColor(nevo::AnnotationKind kind);

// The annotations of one viewer screen (`ViewerModel.annotations`): annotation mode, the marks of
// the shown annotations over the traces (the rows item paints their bands and onset lines, the
// marks model feeds the label items), which annotations are shown (kept in the tab's session),
// the counts of the footer, the list the go-to panel and the annotation steps search, and the
// screen's one AnnotationActionsModel (saves, the editor, quick drafts). GUI thread only.
class ViewerAnnotationsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each viewer screen makes its own parts")
    // Clicks on the traces make annotation drafts instead of paging.
    Q_PROPERTY(bool isAnnotating READ isAnnotating WRITE setAnnotating NOTIFY modesChanged)
    Q_PROPERTY(int fileAnnotationCount READ fileAnnotationCount NOTIFY recordingChanged)
    Q_PROPERTY(int addedAnnotationCount READ addedAnnotationCount NOTIFY recordingChanged)
    // One row per shown annotation of the window, changed in place from page to page.
    Q_PROPERTY(ViewerAnnotationMarksModel* marks READ marks CONSTANT)
    Q_PROPERTY(AnnotationActionsModel* actions READ actions CONSTANT)

public:
    // An annotation the go-to panel and the annotation steps can jump to.
    struct Jump {
        nevo::Uuid id;
        double onsetSeconds = 0;
        std::string text;
    };

    explicit ViewerAnnotationsModel(ViewerModel& viewer);

    bool isAnnotating() const { return annotating_; }
    void setAnnotating(bool on);
    int fileAnnotationCount() const;
    int addedAnnotationCount() const;
    ViewerAnnotationMarksModel* marks() const { return marks_; }
    AnnotationActionsModel* actions() const { return actions_; }

    // The annotations shown over the traces whatever their kind filter (a jump reveals them).
    const std::set<nevo::Uuid>& visibleAnnotationIDs() const;
    void setVisibleAnnotationIDs(std::set<nevo::Uuid> ids);
    // File annotations then added notes, by onset.
    std::vector<Jump> goToAnnotations() const;
    // The shown annotations of the window as the figures draw them.
    std::vector<nevo::WaveformAnnotationOverlay> windowOverlays() const;

    // Requests for what other parts of the page own: they answer the signals below.
    Q_INVOKABLE void openAnnotationsPanel();
    Q_INVOKABLE void newAnnotation();
    Q_INVOKABLE void toggleAnnotating();

    // The window, the plot or the shown annotations changed: the marks follow.
    void refreshMarks();

signals:
    void modesChanged();
    void recordingChanged();
    void overlaysChanged();
    // The annotation list was asked for (the panel that owns it opens), and a new annotation at
    // the window.
    void annotationsPanelRequested();
    void newAnnotationRequested();

private:
    ViewerModel& viewer_;
    bool annotating_ = false;
    // The recording's annotations kept between pages for the overlays.
    mutable nevo::ViewerAnnotationOverlays overlayCache_;
    ViewerAnnotationMarksModel* marks_ = nullptr;
    AnnotationActionsModel* actions_ = nullptr;
};
