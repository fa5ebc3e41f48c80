/*
 * Turns the page state and the phone settings tables into lists and maps that QML can read, and
 * turns taps into state changes or setting writes. Navigation calls change state_ and then emit
 * pageChanged themselves. Look choices go out through the write callback instead, and lookChanged
 * follows when the owner calls lookDidChange. Accent and appearance are not cached here, so their
 * getters read the stored text again at every call.
 */
#include "settings/ui/CompactSettingsModel.h"

#include "kit/ui/QtConversions.h"

using nevo::qt::text;

CompactSettingsModel::CompactSettingsModel(LookAccess looks, QObject* parent)
    : QObject(parent), looks_(std::move(looks)) {}

QVariantList CompactSettingsModel::rows() {
    QVariantList out;
    // The map keys are the names QML uses to reach the values, so renaming one here breaks its
    // delegates.
    for (const auto& r : nevo::app::phoneSettingsRows())
        out.append(QVariantMap{{"card", text(r.card)},
                               {"title", text(r.title)},
                               {"systemImage", text(r.systemImage)},
                               {"identifier", text(r.identifier)}});
    return out;
}

QStringList CompactSettingsModel::path() const {
    QStringList out;
    // The state's order is kept, since the last entry is the page on top.
    for (const auto d : state_.path) out.append(text(nevo::enums::toRaw(d)));
    return out;
}

nevo::app::AppAccent CompactSettingsModel::storedAccent() const {
    // Calling an empty std::function would throw, so a missing reader yields an empty text. Text
    // that does not parse as an accent counts as blue.
    const QString raw = looks_.read ? looks_.read(Look::accent) : QString();
    return nevo::enums::parse<nevo::app::AppAccent>(raw.toStdString()).value_or(nevo::app::AppAccent::blue);
}

nevo::app::AppAppearance CompactSettingsModel::storedAppearance() const {
    // Same guard as for the accent, with the system appearance as the fallback for text that does
    // not parse.
    const QString raw = looks_.read ? looks_.read(Look::appearance) : QString();
    return nevo::enums::parse<nevo::app::AppAppearance>(raw.toStdString())
        .value_or(nevo::app::AppAppearance::system);
}

QVariantList CompactSettingsModel::appearanceTiles() const {
    QVariantList out;
    for (const auto& t : nevo::app::phoneAppearanceTiles(storedAppearance()))
        out.append(QVariantMap{{"raw", text(nevo::enums::toRaw(t.value))},
                               {"label", text(t.label)},
                               {"identifier", text(t.identifier)},
                               {"isSelected", t.isSelected}});
    return out;
}

QVariantList CompactSettingsModel::accentSwatches() const {
    QVariantList out;
    for (const auto& s : nevo::app::phoneAccentSwatches(storedAccent()))
        out.append(QVariantMap{{"raw", text(nevo::enums::toRaw(s.value))},
                               {"label", text(s.label)},
                               {"identifier", text(s.identifier)},
                               {"isSelected", s.isSelected}});
    return out;
}

QString CompactSettingsModel::accentName() const {
    return text(nevo::app::phoneDisplayedAccentName(storedAccent()));
}

QStringList CompactSettingsModel::privacyFacts() {
    QStringList out;
    for (const auto& f : nevo::app::phonePrivacyFacts("computer")) out.append(text(f));
    return out;
}

bool CompactSettingsModel::tapRow(const QString& identifier) {
    // The state decides whether the identifier leads anywhere; when it refuses, the caller gets
    // false and no signal is sent.
    if (!state_.tapRow(identifier.toStdString())) return false;
    emit pageChanged();
    return true;
}

void CompactSettingsModel::pop() {
    // With no page pushed there is nothing to remove, so the state stays as it is and bindings are
    // not woken.
    if (state_.path.empty()) return;
    state_.pop();
    emit pageChanged();
}

void CompactSettingsModel::presentGuide() {
    state_.presentGuide();
    emit pageChanged();
}

void CompactSettingsModel::closeGuide() {
    state_.closeGuide();
    emit pageChanged();
}

void CompactSettingsModel::closeFeedback() {
    state_.closeFeedback();
    emit pageChanged();
}

void CompactSettingsModel::scrollOffset(double offset) {
    // Offsets can arrive in quick succession while scrolling, so the signal depends on the state's
    // answer rather than going out for every offset.
    if (state_.scrollOffset(offset)) emit pageChanged();
}

void CompactSettingsModel::chooseAppearance(const QString& raw) {
    // The text must parse before it is written, which keeps unknown raw values out of the setting.
    // Nothing is emitted here, as the new value becomes visible through lookDidChange.
    if (!nevo::enums::parse<nevo::app::AppAppearance>(raw.toStdString()) || !looks_.write) return;
    looks_.write(Look::appearance, raw);
}

void CompactSettingsModel::chooseAccent(const QString& raw) {
    const auto accent = nevo::enums::parse<nevo::app::AppAccent>(raw.toStdString());
    // Parsing alone is not enough: a valid accent other than blue or gold is refused as a choice
    // here, although storedAccent still accepts one that is already stored.
    if (!accent || (*accent != nevo::app::AppAccent::blue && *accent != nevo::app::AppAccent::gold) ||
        !looks_.write)
        return;
    looks_.write(Look::accent, raw);
}

#include "moc_CompactSettingsModel.cpp"
