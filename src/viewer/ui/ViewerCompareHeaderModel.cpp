#include "viewer/ui/ViewerCompareHeaderModel.h"

#include <QVariantMap>

#include "viewer/ViewerCompareSteps.h"

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ViewerCompareHeaderModel::ViewerCompareHeaderModel(QObject* parent) : QObject(parent) {}

void ViewerCompareHeaderModel::setSyncOn(bool on) {
    if (syncOn_ == on) return;
    syncOn_ = on;
    emit changed();
}

void ViewerCompareHeaderModel::setActiveSide(const QString& side) {
    if (activeSide_ == side) return;
    activeSide_ = side;
    emit changed();
}

void ViewerCompareHeaderModel::setRecordings(const QVariantList& recordings) {
    if (recordings_ == recordings) return;
    recordings_ = recordings;
    emit changed();
}

void ViewerCompareHeaderModel::setLeftRecordingId(const QString& id) {
    if (left_ == id) return;
    left_ = id;
    emit changed();
}

void ViewerCompareHeaderModel::setRightRecordingId(const QString& id) {
    if (right_ == id) return;
    right_ = id;
    emit changed();
}

QString ViewerCompareHeaderModel::syncCaption() const {
    return q(nevo::compareSyncCaption(syncOn_));
}

QString ViewerCompareHeaderModel::syncValue() const {
    return q(nevo::compareSyncAccessibilityValue(syncOn_));
}

std::optional<QString> ViewerCompareHeaderModel::titleOf(const QString& id) const {
    for (const QVariant& v : recordings_) {
        const QVariantMap r = v.toMap();
        if (r.value(QStringLiteral("recordingId")).toString().compare(id, Qt::CaseInsensitive) == 0)
            return r.value(QStringLiteral("title")).toString();
    }
    return std::nullopt;
}

QString ViewerCompareHeaderModel::nameOf(const QString& id) const {
    const auto title = titleOf(id);
    return q(nevo::compareSideRecordingName(title ? std::optional<std::string>(title->toStdString())
                                                  : std::nullopt));
}

QVariantList ViewerCompareHeaderModel::menuFor(const QString& id) const {
    QVariantList menu;
    for (const QVariant& v : recordings_) {
        if (static_cast<std::size_t>(menu.size()) >= nevo::compareRecordingMenuLimit) break;
        QVariantMap r = v.toMap();
        r[QStringLiteral("isChecked")] =
            r.value(QStringLiteral("recordingId")).toString().compare(id, Qt::CaseInsensitive) == 0;
        menu.append(r);
    }
    return menu;
}

bool ViewerCompareHeaderModel::choose(bool right, const QString& recordingId) {
    if ((right ? right_ : left_).compare(recordingId, Qt::CaseInsensitive) == 0) return false;
    emit recordingChosen(right, recordingId);
    return true;
}

bool ViewerCompareHeaderModel::activate(const QString& side) {
    if (activeSide_ == side) return false;
    setActiveSide(side);
    emit sideActivated(side);
    return true;
}
