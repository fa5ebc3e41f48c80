#pragma once

#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "viewer/panels/ViewerSheets.h"
#include "viewer/ui/RecordingPanelBase.h"

// The viewer's sheets (`ViewerModel.sheets`): their sizes for the screen's recording, where the
// electrode map shows, and the flows a caliper range opens (the ranges the sheets then read).
class ViewerSheetsModel : public RecordingPanelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each viewer screen makes its own parts")
    Q_PROPERTY(bool inWorkspaceTab READ inWorkspaceTab WRITE setInWorkspaceTab NOTIFY recordingChanged)
    // The viewer opens module pages in its window (a workspace tab with the window's actions): a
    // range's analysis then opens as a page tab.
    Q_PROPERTY(bool opensModulePages READ opensModulePages NOTIFY recordingChanged)
    // The ranges a caliper action chose: {start, duration} or null.
    Q_PROPERTY(QVariant rangeOverride READ rangeOverride NOTIFY rangesChanged)
    Q_PROPERTY(QVariant segmentExportRange READ segmentExportRange NOTIFY rangesChanged)
    // The analysis module sheet's module (its title, "" without one) and starting channels.
    Q_PROPERTY(QString analysisModule READ analysisModule NOTIFY rangesChanged)
    Q_PROPERTY(QVariantList analysisChannelIndexes READ analysisChannelIndexes NOTIFY rangesChanged)

public:
    explicit ViewerSheetsModel(ViewerModel& viewer);

    bool inWorkspaceTab() const { return inWorkspaceTab_; }
    void setInWorkspaceTab(bool on);
    bool opensModulePages() const;
    // A size class name ("regular", "small", ...) or {width, height} for the sheet a flag drives
    // ("showChannels", "showMontage", "electrodeMapSheetShown", "showFilters", "showMetadata",
    // "showReview", ...); "regular" for a name it does not know.
    Q_INVOKABLE QVariant sheetSize(const QString& flag) const;
    Q_INVOKABLE bool electrodeMapSheetShown(bool showElectrodeMap, double viewerWidth) const;
    Q_INVOKABLE bool electrodeMapMovesToInspector(double oldTabWidth, double newTabWidth,
                                                  bool showElectrodeMap, bool hasInspectorBinding) const;

    QVariant rangeOverride() const;
    QVariant segmentExportRange() const;
    QString analysisModule() const;
    QVariantList analysisChannelIndexes() const;
    // A caliper range ("annotate", "analyse", ... with the module's title for "analyse"; see
    // ViewerToolsModel::rangeActionRequested) taken to its flow: answers the flag of the sheet to
    // raise ("hasAnnotationEditor" for the editor, which the annotation actions open), "" for an
    // action it does not know; "analysisPage" when the analysis opens as a page tab (the caller
    // asks the viewer for the page over the range). `selectedChannels` are the selected
    // displayed rows' channels.
    Q_INVOKABLE QString routeRangeAction(const QString& action, const QString& module, double start,
                                         double duration, const QVariantList& selectedChannels);
    // The sheet of `flag` closed: the ranges it read are dropped.
    Q_INVOKABLE void sheetClosed(const QString& flag);
    // A caliper range opens its flow (see ViewerToolsModel::rangeActionRequested): the annotation
    // editor over the range, an analysis page tab over it on the selected rows from the shown
    // data, or the sheet that reads it.
    Q_INVOKABLE void openRange(const QString& action, const QString& module, double start, double duration,
                               double recordingEnd);

signals:
    void rangesChanged();

private:
    bool inWorkspaceTab_ = true;
    nevo::panels::ViewerRangeSheets ranges_;
};
