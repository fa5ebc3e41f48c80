/*
 * Turns the details computed for the panel's current recording into lists of label and value maps
 * and into plain strings. Each getter that needs the recording looks it up through current() and
 * computes the details again, so nothing is held between calls. Without a recording, the rows and
 * the note come back empty; the boundary text does not depend on one.
 */
#include "viewer/ui/RecordingDetailsModel.h"

#include "model/recording/Recording.h"
#include "viewer/panels/RecordingDetails.h"

namespace panels = nevo::panels;

namespace {

QVariantList rowList(const std::vector<panels::DetailRow>& rows) {
    QVariantList out;
    for (const auto& r : rows)
        out.append(QVariantMap{{"label", QString::fromStdString(r.label)},
                               {"value", QString::fromStdString(r.value)}});
    return out;
}

}  // namespace

QVariantList RecordingDetailsModel::basicRows() const {
    const nevo::Recording* r = current();
    return r ? rowList(panels::recordingDetails(*r).basicRows) : QVariantList();
}

QString RecordingDetailsModel::skippedRecordsNote() const {
    const nevo::Recording* r = current();
    if (!r) return {};
    // An absent note becomes an empty string, the same result as having no recording.
    const auto note = panels::recordingDetails(*r).skippedRecordsNote;
    return note ? QString::fromStdString(*note) : QString();
}

QVariantList RecordingDetailsModel::anonymisationRows() const {
    const nevo::Recording* r = current();
    return r ? rowList(panels::recordingDetails(*r).anonymisationRows) : QVariantList();
}

QString RecordingDetailsModel::boundaryText() const {
    return QString::fromUtf8(panels::kResearchBoundaryText);
}

#include "moc_RecordingDetailsModel.cpp"
