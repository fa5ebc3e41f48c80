#pragma once

// What the user guide's picture of the whole cleaning flow feeds the Prepare Signal views it
// embeds: everything the ICA-steps picture has, and the bad-channel section's heading and suggest
// card, whose counts are the picture's own fixed wording rather than the sample's.

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "guide/ui/figures/UserGuideICAStepsPictureModel.h"
#include "kit/ui/RecordList.h"

class UserGuideCleanFlowPictureModel : public UserGuideICAStepsPictureModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap badChannelSection READ badChannelSection CONSTANT)
    Q_PROPERTY(RecordListModel* handMarkedRows READ handMarkedRows CONSTANT)

public:
    static constexpr std::string_view kHeadingCounts = "2 marked | 1 suggested";

    // From the guide's sample data.
    explicit UserGuideCleanFlowPictureModel(QObject* parent = nullptr);
    UserGuideCleanFlowPictureModel(UserGuideICAStepsInputs inputs, QObject* parent = nullptr);

    QVariantMap badChannelSection() const { return section_; }
    RecordListModel* handMarkedRows() const { return handMarkedRows_; }

    // The bad-channel section's actions: nothing in a picture changes.
    Q_INVOKABLE void suggestBadChannels() {}
    Q_INVOKABLE void cancelBadChannelCheck() {}
    Q_INVOKABLE void setSensitivityIndex(int) {}
    Q_INVOKABLE void setChannelMarkedBad(qint64, bool) {}
    Q_INVOKABLE void setChannelNote(qint64, const QString&) {}
    Q_INVOKABLE void markSelectedBad() {}
    Q_INVOKABLE void clearBadMarkings() {}
    Q_INVOKABLE void setInterpolates(bool) {}

private:
    void makeSection();

    QVariantMap section_;
    RecordListModel* handMarkedRows_ = nullptr;
};
