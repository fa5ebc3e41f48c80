#pragma once

#include <QVariantList>

#include "viewer/ui/RecordingPanelBase.h"

// The read-only recording details panel over the model's current copy of the recording.
class RecordingDetailsModel : public RecordingPanelBase {
    Q_OBJECT
    // label, value per row.
    Q_PROPERTY(QVariantList basicRows READ basicRows NOTIFY recordingChanged)
    Q_PROPERTY(QString skippedRecordsNote READ skippedRecordsNote NOTIFY recordingChanged)
    Q_PROPERTY(QVariantList anonymisationRows READ anonymisationRows NOTIFY recordingChanged)
    Q_PROPERTY(QString boundaryText READ boundaryText CONSTANT)

public:
    using RecordingPanelBase::RecordingPanelBase;
    QVariantList basicRows() const;
    QString skippedRecordsNote() const;
    QVariantList anonymisationRows() const;
    QString boundaryText() const;
};
