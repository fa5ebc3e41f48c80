#pragma once

#include <QString>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/RecordList.h"
#include "viewer/ui/RecordingPanelBase.h"

// The read-only recording details panel over the model's current copy of the recording.
class RecordingDetailsModel : public RecordingPanelBase {
    Q_OBJECT
    QML_ELEMENT
    // One row per fact (roles rowLabel, rowValue), changed in place as the recording changes.
    Q_PROPERTY(RecordListModel* basicRows READ basicRowsModel CONSTANT)
    Q_PROPERTY(QString skippedRecordsNote READ skippedRecordsNote NOTIFY recordingChanged)
    Q_PROPERTY(RecordListModel* anonymisationRows READ anonymisationRowsModel CONSTANT)
    Q_PROPERTY(QString boundaryText READ boundaryText CONSTANT)

public:
    struct Row {
        QString label;
        QString value;

        bool operator==(const Row&) const = default;
    };

    explicit RecordingDetailsModel(QObject* parent = nullptr);

    std::vector<Row> basicRows() const;
    QString skippedRecordsNote() const;
    std::vector<Row> anonymisationRows() const;
    QString boundaryText() const;
    RecordListModel* basicRowsModel() const { return basicRows_; }
    RecordListModel* anonymisationRowsModel() const { return anonymisationRows_; }

private:
    RecordList<Row>* basicRows_ = nullptr;
    RecordList<Row>* anonymisationRows_ = nullptr;
};
