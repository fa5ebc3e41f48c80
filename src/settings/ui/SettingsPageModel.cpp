/*
 * Passes the three look settings between QML and their owner and builds the lists and texts the
 * page shows. The looks are not kept here: each getter asks looks_.read and each accepted change
 * goes to looks_.write. The owner must then call lookDidChange, which makes the bindings and the
 * captions read again. The lists are static, need no instance and are built anew at each call.
 */
#include "settings/ui/SettingsPageModel.h"

#include <QKeySequence>
#include <QStringList>

#include "kit/ui/QtConversions.h"
#include "settings/SettingsPage.h"
#include "settings/ui/FeedbackFormModel.h"
#include "settings/ui/WebsiteUpdater.h"
#include "kit/AppAccentTint.h"
#include "kit/AppAppearance.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/ShortcutText.h"

using nevo::app::AppAccent;
using nevo::app::AppAppearance;
using nevo::app::AppControlStyle;
using nevo::qt::text;

// Both functions in `looks` must be set, since they are called without a test and an empty
// std::function throws. The two pointers are only stored; the model does not delete them.
SettingsPageModel::SettingsPageModel(LookAccess looks, WebsiteUpdater* updater,
                                     FeedbackFormModel* feedbackForm, QObject* parent)
    : QObject(parent), looks_(std::move(looks)), updater_(updater), feedbackForm_(feedbackForm) {}

// The three setters meet here. No signal follows the write: lookChanged comes only from
// lookDidChange, so without the owner's call the page keeps showing the old value.
void SettingsPageModel::write(Look look, const QString& raw) {
    // A choice that is already the setting writes nothing.
    if (looks_.read(look) == raw) return;
    looks_.write(look, raw);
}

QString SettingsPageModel::accentCaption() const {
    // A stored text that names no accent gets the caption of blue, while the accent property still
    // returns the text as stored.
    const auto chosen = nevo::enums::parse<AppAccent>(accent().toStdString()).value_or(AppAccent::blue);
    return text(nevo::app::accentCaption(chosen));
}

QString SettingsPageModel::appearanceCaption() const {
    // The same fallback as for the accent, here to the system appearance; the stored text is not
    // corrected.
    const auto chosen =
        nevo::enums::parse<AppAppearance>(appearance().toStdString()).value_or(AppAppearance::system);
    return text(nevo::app::appearanceCaption(chosen, "computer"));
}

QVariantList SettingsPageModel::accentChoices() {
    QVariantList list;
    for (const AppAccent accent : nevo::app::accentPickerChoices) {
        // An accent without a tint colour is the system one: it gets two invalid QColors and
        // isSystem true, so a view must look at isSystem before it draws light or dark.
        const auto colour = nevo::app::accentTintColour(accent);
        list.append(QVariantMap{
            {QStringLiteral("raw"), text(toRaw(accent))},
            {QStringLiteral("title"), text(nevo::app::accentTitle(accent))},
            {QStringLiteral("light"), colour ? KitPaletteObject::toQColor(colour->light) : QColor()},
            {QStringLiteral("dark"), colour ? KitPaletteObject::toQColor(colour->dark) : QColor()},
            {QStringLiteral("isSystem"), !colour.has_value()},
        });
    }
    return list;
}

QVariantList SettingsPageModel::appearanceChoices() {
    QVariantList list;
    // The order written here is the order of the choices. The raw text is what the page hands back
    // to setAppearance.
    for (const AppAppearance appearance : {AppAppearance::system, AppAppearance::light, AppAppearance::dark})
        list.append(QVariantMap{{QStringLiteral("raw"), text(toRaw(appearance))},
                                {QStringLiteral("title"), text(nevo::app::appearanceTitle(appearance))}});
    return list;
}

QVariantList SettingsPageModel::controlStyleChoices() {
    // The raw texts are written out here, not made by toRaw as in the two lists above, so a
    // renamed style must be changed here by hand.
    return {QVariantMap{{QStringLiteral("raw"), QStringLiteral("solid")},
                        {QStringLiteral("title"), QStringLiteral("Solid")}},
            QVariantMap{{QStringLiteral("raw"), QStringLiteral("glass")},
                        {QStringLiteral("title"), QStringLiteral("Glass")}}};
}

QVariantList SettingsPageModel::statements() {
    QVariantList list;
    for (const auto& statement : nevo::app::settingsPrivacyStatements())
        list.append(QVariantMap{{QStringLiteral("text"), text(statement.text)},
                                {QStringLiteral("systemImage"), text(statement.systemImage)},
                                {QStringLiteral("isLast"), statement.isLast}});
    return list;
}

QVariantList SettingsPageModel::shortcuts() {
    QVariantList list;
    for (const auto& row : nevo::app::settingsShortcutRows()) {
        QStringList keys;
        // Each key is named for the platform before the row's own joiner goes between the names,
        // so a row with a single key shows no joiner.
        for (const auto key : row.keys) keys.append(nativeShortcutText(key));
        list.append(QVariantMap{{QStringLiteral("action"), text(row.action)},
                                {QStringLiteral("keys"), keys.join(text(row.joiner))}});
    }
    return list;
}

QString SettingsPageModel::safetyText() {
    return text(nevo::app::safetyBoundaryText);
}
QString SettingsPageModel::keyboardInfo() {
    return text(nevo::app::keyboardBoxInfo);
}
QString SettingsPageModel::updatesInfo() {
    return text(nevo::app::updatesBoxInfo);
}
QString SettingsPageModel::controlStyleNote() {
    return text(nevo::app::controlStyleNote);
}

bool SettingsPageModel::usesTwoColumns(double pageWidth) {
    return nevo::app::settingsUsesTwoColumns(pageWidth);
}

#include "moc_SettingsPageModel.cpp"
