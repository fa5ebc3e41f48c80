/*
 * Extends the ICA-steps picture with a bad-channel section whose heading is fixed text. Either
 * constructor lets the base class take its inputs first and then calls makeSection, which uses
 * none of them.
 */
#include "guide/ui/figures/UserGuideCleanFlowPictureModel.h"

#include "prepare/PrepareBadChannelCards.h"
#include "prepare/ui/PrepareSignalViewInputs.h"

namespace pr = nevo::prepare;
namespace views = nevo::prepare::views;

UserGuideCleanFlowPictureModel::UserGuideCleanFlowPictureModel(QObject* parent)
    : UserGuideICAStepsPictureModel(parent) {
    makeSection();
}

UserGuideCleanFlowPictureModel::UserGuideCleanFlowPictureModel(UserGuideICAStepsInputs inputs,
                                                               QObject* parent)
    : UserGuideICAStepsPictureModel(std::move(inputs), parent) {
    makeSection();
}

// Both constructors must call this, otherwise section_ stays empty and handMarkedRows_ stays null.
// The heading does not follow the inputs: other ICA inputs still show "2 marked | 1 suggested".
void UserGuideCleanFlowPictureModel::makeSection() {
    pr::ManualBadChannelSection section;
    section.headingCounts = std::string(kHeadingCounts);
    section.suggest = {nevo::BadChannelSensitivity::standard, false};
    section_ = views::badChannelSectionMap(section);
    handMarkedRows_ = views::newHandMarkedRows(this);
}

#include "moc_UserGuideCleanFlowPictureModel.cpp"
