#pragma once

#include <QVariant>

#include "viewer/ui/RecordingPanelBase.h"

// The sizes of the viewer's sheets for the current recording and where the electrode map shows.
class ViewerSheetsModel : public RecordingPanelBase {
    Q_OBJECT
    Q_PROPERTY(bool inWorkspaceTab MEMBER inWorkspaceTab_ NOTIFY recordingChanged)

public:
    using RecordingPanelBase::RecordingPanelBase;
    // A size class name ("regular", "small", ...) or {width, height} for the sheet a flag drives
    // ("showChannels", "showMontage", "electrodeMapSheetShown", "showFilters", "showMetadata",
    // "showReview", ...); "regular" for a name it does not know.
    Q_INVOKABLE QVariant sheetSize(const QString& flag) const;
    Q_INVOKABLE bool electrodeMapSheetShown(bool showElectrodeMap, double viewerWidth) const;
    Q_INVOKABLE bool electrodeMapMovesToInspector(double oldTabWidth, double newTabWidth,
                                                  bool showElectrodeMap, bool hasInspectorBinding) const;

private:
    bool inWorkspaceTab_ = true;
};
