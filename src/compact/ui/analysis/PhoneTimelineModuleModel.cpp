/*
 * Answers QML's reads straight from the shared page core and passes edits back to it, keeping no
 * copy of the values here. The preset card and the content are built from a fresh state on each
 * call. Edits change the core first and emit changed() last, because bindings read back through
 * the same getters.
 */
#include "compact/ui/analysis/PhoneTimelineModuleModel.h"

#include "kit/ui/QtConversions.h"

namespace cc = nevo::compact::content;
using nevo::qt::text;

PhoneTimelineModuleModel::PhoneTimelineModuleModel(
    std::shared_ptr<nevo::analysispages::BandPowerTimelinePage> page, CurrentRecording current,
    QObject* parent)
    : QObject(parent), page_(std::move(page)), current_(std::move(current)) {}

cc::TimelineState PhoneTimelineModuleModel::state() const {
    // `current_` may be empty, and calling an empty std::function throws, so it is tested first;
    // no recording is passed on then.
    return cc::TimelineState::of(*page_, current_ ? current_() : std::nullopt);
}

cc::ModuleContent PhoneTimelineModuleModel::content() const {
    return cc::timelineContent(state());
}

QString PhoneTimelineModuleModel::power() const {
    return text(nevo::toRaw(page_->controls().displayMode));
}

void PhoneTimelineModuleModel::setPower(const QString& power) {
    nevo::PowerSpectrumDisplayMode value{};
    // A text that is no raw value leaves the core alone. changed() still goes out, so a bound
    // control reads back the mode in force.
    if (nevo::fromRaw(power.toStdString(), value)) page_->setDisplayMode(value);
    emit changed();
}

QString PhoneTimelineModuleModel::overlap() const {
    return text(nevo::toRaw(page_->controls().overlap));
}

void PhoneTimelineModuleModel::setOverlap(const QString& overlap) {
    nevo::PowerSpectrumOverlapOption value{};
    if (nevo::fromRaw(overlap.toStdString(), value)) page_->setOverlap(value);
    emit changed();
}

QString PhoneTimelineModuleModel::presetName() const {
    return text(cc::presetCard(state()).name);
}

QString PhoneTimelineModuleModel::presetSource() const {
    return text(cc::presetCard(state()).source);
}

bool PhoneTimelineModuleModel::canApplyPreset() const {
    return cc::presetCard(state()).canApply;
}

void PhoneTimelineModuleModel::savePreset() {
    page_->saveParameterPreset();
    emit changed();
}

void PhoneTimelineModuleModel::applyPreset() {
    page_->applySelectedPreset();
    emit changed();
}

#include "moc_PhoneTimelineModuleModel.cpp"
