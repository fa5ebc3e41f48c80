#include "viewer/ui/RecordingDetailsModel.h"

#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"
#include "viewer/panels/RecordingDetails.h"

namespace panels = nevo::panels;

namespace {

using Row = RecordingDetailsModel::Row;

std::vector<Row> rowList(const std::vector<panels::DetailRow>& rows) {
    std::vector<Row> out;
    for (const auto& r : rows) out.push_back({nevo::qt::text(r.label), nevo::qt::text(r.value)});
    return out;
}

RecordList<Row>* detailList(QObject* parent) {
    return new RecordList<Row>(
        {{"rowLabel", [](const Row& r) { return QVariant(r.label); }},
         {"rowValue", [](const Row& r) { return QVariant(r.value); }}},
        [](const Row& r) { return r.label; }, parent);
}

}  // namespace

RecordingDetailsModel::RecordingDetailsModel(QObject* parent)
    : RecordingPanelBase(parent), basicRows_(detailList(this)), anonymisationRows_(detailList(this)) {
    // The lists follow first, so whatever hears the same notice reads them brought in line.
    connect(this, &RecordingPanelBase::recordingChanged, this, [this] {
        basicRows_->setRows(basicRows());
        anonymisationRows_->setRows(anonymisationRows());
    });
}

std::vector<Row> RecordingDetailsModel::basicRows() const {
    const nevo::Recording* r = current();
    return r ? rowList(panels::recordingDetails(*r).basicRows) : std::vector<Row>{};
}

QString RecordingDetailsModel::skippedRecordsNote() const {
    const nevo::Recording* r = current();
    if (!r) return {};
    const auto note = panels::recordingDetails(*r).skippedRecordsNote;
    return note ? QString::fromStdString(*note) : QString();
}

std::vector<Row> RecordingDetailsModel::anonymisationRows() const {
    const nevo::Recording* r = current();
    return r ? rowList(panels::recordingDetails(*r).anonymisationRows) : std::vector<Row>{};
}

QString RecordingDetailsModel::boundaryText() const {
    return QString::fromUtf8(panels::kResearchBoundaryText);
}

#include "moc_RecordingDetailsModel.cpp"
