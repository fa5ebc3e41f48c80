/*
 * Turns palette names into concrete colours and caches them in colours_, which the QML properties
 * read. A setter stores its value, calls refresh() to resolve every name again through colorFor(),
 * and then emits its own signal, so handlers find the new colours in place. colorFor() combines
 * the requested appearance with the accent setting and the platform's accent. An event filter on
 * the application object runs the same refresh when the platform's palette changes.
 */
#include "kit/ui/KitPaletteObject.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

using nevo::app::AppAccent;
using nevo::app::AppAppearance;
using namespace nevo::kit;

KitPaletteObject::KitPaletteObject(QObject* parent) : QObject(parent) {
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    // Fills colours_ before anyone reads it; until then the getters would return invalid colours.
    refresh();
}

KitPaletteObject* KitPaletteObject::instance() {
    // The first call fixes the parent and decides whether the event filter is installed, so it
    // must come after the application object exists if the palette is to follow platform changes.
    static auto* shared = new KitPaletteObject(QCoreApplication::instance());
    return shared;
}

KitPaletteObject* KitPaletteObject::create(QQmlEngine*, QJSEngine*) {
    KitPaletteObject* shared = instance();
    // An engine deletes the singletons it owns, which would leave the other users of this shared
    // object with a dangling pointer.
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

QColor KitPaletteObject::toQColor(const KitRgb& rgb) {
    // NaN passes through std::clamp unchanged, so non-finite channels are turned into 0 first.
    // Thus 1.2 gives 1, -0.1 gives 0, and infinity gives 0, not 1.
    auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    return QColor::fromRgbF(static_cast<float>(unit(rgb.red)), static_cast<float>(unit(rgb.green)),
                            static_cast<float>(unit(rgb.blue)), static_cast<float>(unit(rgb.opacity)));
}

KitRgb KitPaletteObject::fromQColor(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

void KitPaletteObject::setAppearance(AppAppearance appearance) {
    // An unchanged value emits nothing, which also ends the loop when a binding writes back what
    // it has just read.
    if (appearance == appearance_) return;
    appearance_ = appearance;
    refresh();
    emit appearanceChanged();
}

void KitPaletteObject::setAccent(AppAccent accent) {
    if (accent == accent_) return;
    accent_ = accent;
    refresh();
    emit accentChanged();
}

void KitPaletteObject::applySettings(const nevo::Settings& settings) {
    setAppearance(nevo::app::readAppearance(settings));
    setAccent(nevo::app::storedAccent(settings));
    const auto index = settings.integerValue(std::string(nevo::app::settings_keys::systemAccentIndex));
    // With no stored index the flag becomes false instead of keeping its earlier value.
    setSystemAccentIsYellow(index && nevo::app::systemAccentIndex(AppAccent::yellow) == *index);
}

QString KitPaletteObject::appearanceText() const {
    return QString::fromUtf8(toRaw(appearance_));
}

void KitPaletteObject::setAppearanceText(const QString& text) {
    const auto parsed = nevo::enums::parse<AppAppearance>(text.toStdString());
    // Text that names no case selects the system appearance; it does not leave the current one in
    // place.
    setAppearance(parsed.value_or(AppAppearance::system));
}

QString KitPaletteObject::accentText() const {
    return QString::fromUtf8(toRaw(accent_));
}

void KitPaletteObject::setAccentText(const QString& text) {
    const auto parsed = nevo::enums::parse<AppAccent>(text.toStdString());
    setAccent(parsed.value_or(AppAccent::blue));
}

void KitPaletteObject::setSystemAccent(const QColor& colour) {
    if (systemAccentSet_ && colour == systemAccent_) return;
    // An invalid colour removes the override, and platformAccent() then goes back to the
    // application palette's highlight.
    systemAccentSet_ = colour.isValid();
    systemAccent_ = colour;
    refresh();
    emit accentChanged();
}

void KitPaletteObject::setSystemAccentIsYellow(bool yellow) {
    if (yellow == systemAccentIsYellow_) return;
    systemAccentIsYellow_ = yellow;
    refresh();
    emit accentChanged();
}

bool KitPaletteObject::platformIsDark() const {
    // Only a GUI application has a palette to ask, so a process with a plain QCoreApplication
    // counts as light.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QPalette palette = QGuiApplication::palette();
    // A window darker than its text means dark: lightness 0.12 under text of 0.9 gives true, and
    // equal values give false.
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

KitAppearance KitPaletteObject::resolvedAppearance() const {
    switch (appearance_) {
        case AppAppearance::dark:
            return KitAppearance::dark;
        case AppAppearance::light:
            return KitAppearance::light;
        case AppAppearance::system:
            break;
    }
    return platformIsDark() ? KitAppearance::dark : KitAppearance::light;
}

bool KitPaletteObject::isDark() const {
    return resolvedAppearance() == KitAppearance::dark;
}

KitPlatformAccent KitPaletteObject::platformAccent(KitAppearance appearance) const {
    KitPlatformAccent out;
    // An explicitly set colour wins, then the palette's highlight, and without a GUI application
    // the kit's blue for the given appearance.
    if (systemAccentSet_)
        out.colour = fromQColor(systemAccent_);
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        out.colour = fromQColor(QGuiApplication::palette().color(QPalette::Highlight));
    else
        out.colour = platform::accentColor(AppAccent::blue)->resolve(appearance);
    // Only the hue of the source counts: a half transparent highlight still yields an opaque
    // accent.
    out.colour.opacity = 1;
    out.isYellow = systemAccentIsYellow_;
    return out;
}

bool KitPaletteObject::accentIsYellow() const {
    // The qualified name is needed, because inside the class the bare name finds this member and
    // not the kit's function.
    return nevo::kit::accentIsYellow(accent_, platformAccent(resolvedAppearance()));
}

// Tries the table's colours, then the tokens, then the derived names, so a table colour wins over
// a token of the same name. The appearance comes from the argument, but the accent is always the
// one in effect. A name added to NEVO_KIT_DERIVED_COLORS needs a branch here, or its property
// holds an invalid colour.
QColor KitPaletteObject::colorFor(const QString& name, bool dark) const {
    const auto appearance = dark ? KitAppearance::dark : KitAppearance::light;
    const std::string raw = name.toStdString();
    if (const auto colour = nevo::enums::parse<KitColor>(raw))
        return toQColor(paletteColor(*colour).resolve(appearance));
    if (const auto token = nevo::enums::parse<KitPaletteToken>(raw))
        return toQColor(paletteColor(tokenColor(*token)).resolve(appearance));
    const auto accent = platformAccent(appearance);
    if (raw == "workspaceAccentFill" || raw == "workspaceAccentTint")
        return toQColor(nevo::kit::accentFill(accent_, appearance, accent));
    if (raw == "workspaceAccentColor") return toQColor(nevo::kit::accentText(accent_, appearance, accent));
    if (raw == "workspaceAccentForeground")
        return toQColor(nevo::kit::accentForeground(accent_, appearance, accent));
    if (raw == "appGold") return toQColor(nevo::kit::appGold().resolve(appearance));
    if (raw == "platformPrimary") return toQColor(platform::primary().resolve(appearance));
    if (raw == "platformSecondary") return toQColor(platform::secondary().resolve(appearance));
    if (raw == "platformTertiary") return toQColor(platform::tertiary().resolve(appearance));
    if (raw == "platformRed") return toQColor(platform::red().resolve(appearance));
    if (raw == "platformOrange") return toQColor(platform::orange().resolve(appearance));
    return {};
}

QColor KitPaletteObject::withOpacity(const QColor& colour, qreal opacity) const {
    QColor out = colour;
    // The product is clamped and a non-finite factor counts as 0: alpha 0.5 times 0.11 gives
    // 0.055, while 0.5 times 3 gives 1.
    out.setAlphaF(
        static_cast<float>(std::clamp(colour.alphaF() * (std::isfinite(opacity) ? opacity : 0.0), 0.0, 1.0)));
    return out;
}

void KitPaletteObject::refresh() {
    const bool dark = isDark();
    dark_ = dark;
// One macro argument supplies both the array index and the text looked up, so a slot cannot
// receive another name's colour.
#define NEVO_KIT_PALETTE_RESOLVE(name) colours_[Names::name] = colorFor(QStringLiteral(#name), dark);
    NEVO_KIT_PALETTE_NAMES(NEVO_KIT_PALETTE_RESOLVE)
#undef NEVO_KIT_PALETTE_RESOLVE
    emit colorsChanged();
}

bool KitPaletteObject::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        // Read before refresh() overwrites dark_. If the platform turns dark, this differs under
        // the system setting, but not under a fixed light or dark one.
        const bool wasDark = dark_;
        refresh();
        if (wasDark != dark_) emit appearanceChanged();
        // An accent set explicitly does not depend on the platform's palette, so it needs no
        // signal here.
        if (!systemAccentSet_) emit accentChanged();
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_KitPaletteObject.cpp"
