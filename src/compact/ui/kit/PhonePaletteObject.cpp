/*
 * Keeps one flag, dark_, in step with the workspace palette or with a forced value, and resolves
 * light and dark colour pairs against it whenever a colour is read. Both workspace signals lead to
 * follow(), which emits colorsChanged() when the flag flips; readers then come back through
 * color() or the two list methods. colorFor() and withAlpha() take no account of the flag.
 */
#include "compact/ui/kit/PhonePaletteObject.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <algorithm>
#include <cmath>

#include "kit/ui/KitPaletteObject.h"

using nevo::compact::PhoneColor;

PhonePaletteObject::PhonePaletteObject(QObject* parent) : QObject(parent) {
    KitPaletteObject* workspace = KitPaletteObject::instance();
    dark_ = workspace->isDark();
    connect(workspace, &KitPaletteObject::colorsChanged, this, &PhonePaletteObject::follow);
    connect(workspace, &KitPaletteObject::appearanceChanged, this, &PhonePaletteObject::follow);
}

PhonePaletteObject* PhonePaletteObject::instance() {
    // The first call creates the object and reads the application as its parent, so the
    // application must exist by then to own it.
    static auto* shared = new PhonePaletteObject(QCoreApplication::instance());
    return shared;
}

PhonePaletteObject* PhonePaletteObject::create(QQmlEngine*, QJSEngine*) {
    PhonePaletteObject* shared = instance();
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

void PhonePaletteObject::follow() {
    const bool dark = forced_ ? *forced_ : KitPaletteObject::instance()->isDark();
    if (dark == dark_) return;
    dark_ = dark;
    emit colorsChanged();
}

void PhonePaletteObject::setForcedDark(std::optional<bool> dark) {
    forced_ = dark;
    const bool was = dark_;
    dark_ = forced_ ? *forced_ : KitPaletteObject::instance()->isDark();
    if (was != dark_) emit colorsChanged();
}

QColor PhonePaletteObject::resolve(const nevo::kit::KitColorPair& pair, bool dark) {
    return KitPaletteObject::toQColor(
        pair.resolve(dark ? nevo::kit::KitAppearance::dark : nevo::kit::KitAppearance::light));
}

QColor PhonePaletteObject::color(PhoneColor name) const {
    return resolve(nevo::compact::phoneColor(name), dark_);
}

QColor PhonePaletteObject::colorFor(const QString& name, bool dark) const {
    const auto found = nevo::compact::phoneColorNamed(name.toStdString());
    return found ? resolve(nevo::compact::phoneColor(*found), dark) : QColor();
}

QColor PhonePaletteObject::withAlpha(const QColor& colour, qreal opacity) const {
    QColor out = colour;
    // std::clamp hands NaN back unchanged, so non-finite values are caught first: 1.7 becomes 1.0,
    // -0.2 becomes 0.0, and NaN or either infinity becomes 0.0.
    out.setAlphaF(static_cast<float>(std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 0.0));
    return out;
}

QVariantList PhonePaletteObject::seriesColors() const {
    QVariantList list;
    for (const auto& pair : nevo::compact::phoneSeriesColors()) list.append(resolve(pair, dark_));
    return list;
}

QVariantList PhonePaletteObject::recordingTraceColors() const {
    QVariantList list;
    for (const auto& pair : nevo::compact::phoneRecordingTraceColors()) list.append(resolve(pair, dark_));
    return list;
}

#include "moc_PhonePaletteObject.cpp"
