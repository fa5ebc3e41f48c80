/*
 * Shows the page core to QML and carries QML's edits back to it. The values are read from the
 * page's controls at each call, so the only state kept here besides the page is the editor sheet's
 * model. A setter changes the page and then calls pageChanged(), which first brings the sheet into
 * step with the page's flag and then tells QML to read again. The sheet's own result comes back
 * through a callback that ends in the same pageChanged().
 */
#include "compact/ui/analysis/PhoneChannelGroupModuleModel.h"

#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"

namespace cc = nevo::compact::content;
using nevo::qt::text;

PhoneChannelGroupModuleModel::PhoneChannelGroupModuleModel(
    std::shared_ptr<nevo::analysispages::RegionalBandPowerComparisonPage> page, QObject* parent)
    : QObject(parent), page_(std::move(page)) {
    // The page may arrive with its flag already set; the sheet's model then exists from the start.
    syncEditor();
}

// Built from the page at each call, so content() and bands() follow the latest edit.
cc::ChannelGroupState PhoneChannelGroupModuleModel::state() const {
    return cc::ChannelGroupState::of(*page_);
}

cc::ModuleContent PhoneChannelGroupModuleModel::content() const {
    return cc::channelGroupContent(state());
}

// Sends no signal itself; pageChanged() has to follow for QML to read the new values.
void PhoneChannelGroupModuleModel::applyRange(const nevo::AnalysisLaunchContext& context) {
    cc::applyRange(*page_, context);
}

void PhoneChannelGroupModuleModel::pageChanged() {
    syncEditor();
    emit changed();
}

// The sheet starts afresh from the page's groups each time it opens.
void PhoneChannelGroupModuleModel::syncEditor() {
    const bool shows = page_->controls().phoneEditsGroups;
    // Acts only when the flag and the pointer disagree, so a page change while the sheet is open
    // keeps its half-edited working copy.
    if (shows == (editor_ != nullptr)) return;
    if (shows) {
        // The editor is a child of this model, so it cannot call back through the captured `this`
        // after the model is gone.
        editor_ = new PhoneChannelGroupsEditorModel(
            nevo::compact::PhoneChannelGroupsEditor(page_->recording(), page_->controls().regionPreset,
                                                    page_->bipolarPairs(), page_->availableRegionPresets()),
            [this](nevo::RegionPreset preset, bool save) { finishGroupsEditing(std::move(preset), save); },
            this);
    } else {
        // Deleted later because the editor's own finish() or confirmPrompt() may still be on the
        // call stack, having led here through the callback.
        editor_->deleteLater();
        editor_ = nullptr;
    }
    // Sent after the pointer is settled, so a reader gets the new editor or null.
    emit groupsEditorChanged();
}

void PhoneChannelGroupModuleModel::finishGroupsEditing(nevo::RegionPreset preset, bool save) {
    // The preset goes onto the page first, since the save below takes no argument and works from
    // the page.
    page_->setRegionPreset(std::move(preset));
    page_->setPhoneEditsGroups(false);
    if (save) page_->saveChannelGroupPreset();
    // The flag is off by now, so this call also drops the editor.
    pageChanged();
}

QVariantList PhoneChannelGroupModuleModel::windows() const {
    QVariantList rows;
    const auto& windows = page_->controls().windows;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Identifiers count from zero: the first window gives "GroupWindow0-Start" and
        // "GroupWindow0-Length".
        const QString prefix = QStringLiteral("GroupWindow%1").arg(i);
        rows << QVariantMap{{"index", static_cast<int>(i)},
                            {"letter", text(cc::windowLetter(i))},
                            {"start", windows[i].startTime},
                            {"length", windows[i].duration},
                            {"startText", text(nevo::kit::phoneClockTenthsText(windows[i].startTime))},
                            {"lengthText", text(nevo::kit::phoneClockTenthsText(windows[i].duration))},
                            {"startIdentifier", prefix + QStringLiteral("-Start")},
                            {"lengthIdentifier", prefix + QStringLiteral("-Length")}};
    }
    return rows;
}

QString PhoneChannelGroupModuleModel::groupsSubtitle() const {
    return text(cc::groupsRow(page_->controls().regionPreset).subtitle);
}

QString PhoneChannelGroupModuleModel::groupsValue() const {
    return text(cc::groupsRow(page_->controls().regionPreset).value);
}

QVariantList PhoneChannelGroupModuleModel::bands() const {
    QVariantList out;
    for (const auto band : cc::offeredBands(state()))
        out << QVariantMap{{"value", text(nevo::toRaw(band))}, {"title", text(nevo::bandTitle(band))}};
    return out;
}

QString PhoneChannelGroupModuleModel::band() const {
    return text(nevo::toRaw(page_->controls().phoneBand));
}

void PhoneChannelGroupModuleModel::setBand(const QString& band) {
    nevo::PowerSpectrumFrequencyBand value{};
    // A text that names no band leaves the page as it was; the signal still goes out, so the
    // control shows the real value again.
    if (nevo::fromRaw(band.toStdString(), value)) page_->setPhoneBand(value);
    pageChanged();
}

QString PhoneChannelGroupModuleModel::power() const {
    return text(nevo::toRaw(page_->controls().displayMode));
}

void PhoneChannelGroupModuleModel::setPower(const QString& power) {
    nevo::PowerSpectrumDisplayMode value{};
    if (nevo::fromRaw(power.toStdString(), value)) page_->setDisplayMode(value);
    pageChanged();
}

QString PhoneChannelGroupModuleModel::overlap() const {
    return text(nevo::toRaw(page_->controls().overlap));
}

void PhoneChannelGroupModuleModel::setOverlap(const QString& overlap) {
    nevo::PowerSpectrumOverlapOption value{};
    if (nevo::fromRaw(overlap.toStdString(), value)) page_->setOverlap(value);
    pageChanged();
}

void PhoneChannelGroupModuleModel::setWindowStart(int index, double seconds) {
    const auto& windows = page_->controls().windows;
    // With two windows only 0 and 1 pass; -1 or 2 changes nothing and sends no signal.
    if (index < 0 || static_cast<std::size_t>(index) >= windows.size()) return;
    const auto& w = windows[static_cast<std::size_t>(index)];
    // The row number only finds the window; the page is told its id, with the start already
    // limited by the window and the recording's duration.
    page_->setWindowStart(w.id, cc::clampedWindowStart(seconds, w, page_->recording().durationSeconds));
    pageChanged();
}

void PhoneChannelGroupModuleModel::setWindowLength(int index, double seconds) {
    const auto& windows = page_->controls().windows;
    if (index < 0 || static_cast<std::size_t>(index) >= windows.size()) return;
    const auto& w = windows[static_cast<std::size_t>(index)];
    page_->setWindowDuration(w.id, cc::clampedWindowLength(seconds, w, page_->recording().durationSeconds));
    pageChanged();
}

void PhoneChannelGroupModuleModel::commitWindowStart(int index, const QString& typed) {
    if (const auto seconds = nevo::kit::parsePhoneClockText(typed.toStdString()))
        setWindowStart(index, *seconds);
    // Sent even for an unreadable text, so the box drops what was typed and shows the page's time
    // again.
    emit changed();
}

void PhoneChannelGroupModuleModel::commitWindowLength(int index, const QString& typed) {
    if (const auto seconds = nevo::kit::parsePhoneClockText(typed.toStdString()))
        setWindowLength(index, *seconds);
    emit changed();
}

void PhoneChannelGroupModuleModel::openGroupsEditor() {
    // Setting the flag is enough: pageChanged() sees it and makes the editor.
    page_->setPhoneEditsGroups(true);
    pageChanged();
}

void PhoneChannelGroupModuleModel::cancelGroupsEditing() {
    // Only the flag changes; the working copy goes away with the editor and never reaches the
    // page.
    page_->setPhoneEditsGroups(false);
    pageChanged();
}

#include "moc_PhoneChannelGroupModuleModel.cpp"
