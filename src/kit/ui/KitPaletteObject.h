#pragma once

// The workspace palette for QML: every palette name, token and accent colour as a property of the
// singleton `KitPalette`, resolved for the appearance and the accent in effect and updated
// when either changes (bindings redraw at once).
//
// The kit's C++ types as QML sees them (`import Nevoscan.Kit`, which also brings the kit's QML
// components, KitButton, ...):
//
// Palette — singleton `KitPalette`, every colour a property resolved for the appearance
// and accent in effect, updated when either changes:
//     color: KitPalette.workspaceText                  // any name of the palette table
//     color: KitPalette.line                           // the short tokens (line, rowLine,
//                                                      // cardGround, keyGround, text, ...)
//     color: KitPalette.workspaceAccentFill            // also workspaceAccentTint (same)
//     color: KitPalette.workspaceAccentColor           // accent as text
//     color: KitPalette.workspaceAccentForeground      // text on an accent fill
//     appGold, platformPrimary, platformSecondary, platformTertiary, platformRed, platformOrange
//     KitPalette.withOpacity(c, 0.11)                  // c at 11 % of its opacity
//     KitPalette.isDark, .appearance ("system"/"light"/"dark", writable), .accent (case
//     name, writable), .systemAccent, .systemAccentIsYellow, .accentIsYellow, .strongWeight (650)
//
// Control environment — attached `KitEnvironment`, inherited from the nearest ancestor
// item that sets a value:
//     KitEnvironment.workspaceControlHeight   (var: number or undefined = absent)
//     KitEnvironment.controlHeight            (read only: the height, 28 when absent)
//     KitEnvironment.workspaceControlsAreCompact / workspaceIsInPanel /
//         workspaceSegmentsAreTight / usesWorkspacePanels   (bool, default false)
//     KitEnvironment.workspaceColumnMargin    (real, default 16)
//     KitEnvironment.compactControls: true    (height 24, compact)
//     KitEnvironment.regularControls: true    (height absent, not compact)
// A control reads its own attached values (`KitEnvironment.controlHeight` inside it).
//
// Symbols — singleton `KitSymbols`: the bundled SVG symbol set by name; the component
// `KitSymbol { name: "house"; size: 13; color: ...; weight: 2 }` (qml/kit) shows one.
//
// Kit metrics — singleton `KitMetrics`: the control chrome, sheet sizes, channel grid
// and number formatting maths for the QML controls.

#include <QColor>
#include <QObject>
#include <array>
#include <QtQml/qqmlregistration.h>

#include "kit/AppAppearance.h"
#include "kit/KitPalette.h"

class QJSEngine;
class QQmlEngine;

// The colours the palette adds to the table's and the tokens' (kit/KitPalette.h): the accent's, made
// from the accent in effect and the platform's accent, the app's gold and the platform's colours.
// clang-format off
#define NEVO_KIT_DERIVED_COLORS(X) \
    X(workspaceAccentFill) X(workspaceAccentTint) X(workspaceAccentColor) X(workspaceAccentForeground) \
    X(appGold) X(platformPrimary) X(platformSecondary) X(platformTertiary) X(platformRed) X(platformOrange)
#define NEVO_KIT_PALETTE_NAMES(X) NEVO_KIT_COLORS(X) NEVO_KIT_PALETTE_TOKENS(X) NEVO_KIT_DERIVED_COLORS(X)
#define NEVO_KIT_PALETTE_PROPERTY(name) Q_PROPERTY(QColor name READ name NOTIFY colorsChanged)
#define NEVO_KIT_PALETTE_GETTER(name) QColor name() const { return colours_[Names::name]; }
// clang-format on

class KitPaletteObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KitPalette)
    QML_SINGLETON
    // "system", "light" or "dark": the app's appearance setting.
    Q_PROPERTY(QString appearance READ appearanceText WRITE setAppearanceText NOTIFY appearanceChanged)
    // True while the dark values are in effect.
    Q_PROPERTY(bool isDark READ isDark NOTIFY appearanceChanged)
    // The accent setting in effect, by case name ("system", "blue", ..., "gold").
    Q_PROPERTY(QString accent READ accentText WRITE setAccentText NOTIFY accentChanged)
    // The platform's accent colour (the application palette's highlight unless set).
    Q_PROPERTY(QColor systemAccent READ systemAccent WRITE setSystemAccent NOTIFY accentChanged)
    // Whether the platform's accent is yellow (its stored accent index is the one for yellow).
    Q_PROPERTY(bool systemAccentIsYellow READ systemAccentIsYellow WRITE setSystemAccentIsYellow NOTIFY
                   accentChanged)
    Q_PROPERTY(bool accentIsYellow READ accentIsYellow NOTIFY accentChanged)
    Q_PROPERTY(int strongWeight READ strongWeight CONSTANT)
    // Every name of the palette: a colour of the table, a token or a derived colour, as it was
    // resolved at the last change of the appearance, the accent or the platform's palette.
    NEVO_KIT_PALETTE_NAMES(NEVO_KIT_PALETTE_PROPERTY)

public:
    // No default constructor: Qt 6.4 would make the QML singleton with it instead of create().
    explicit KitPaletteObject(QObject* parent);

    // The one instance the QML singleton and the app share.
    static KitPaletteObject* instance();
    // The QML singleton: this one object for every engine, which never owns it.
    static KitPaletteObject* create(QQmlEngine*, QJSEngine*);

    nevo::app::AppAppearance appearance() const { return appearance_; }
    void setAppearance(nevo::app::AppAppearance appearance);
    nevo::app::AppAccent accent() const { return accent_; }
    void setAccent(nevo::app::AppAccent accent);
    nevo::kit::KitAppearance resolvedAppearance() const;
    // Takes the appearance setting, the process-wide accent in effect and whether the platform's
    // stored accent index is the one for yellow from the app's settings.
    void applySettings(const nevo::Settings& settings);

    QString appearanceText() const;
    void setAppearanceText(const QString& text);
    bool isDark() const;
    QString accentText() const;
    void setAccentText(const QString& text);
    QColor systemAccent() const { return systemAccent_; }
    void setSystemAccent(const QColor& colour);
    bool systemAccentIsYellow() const { return systemAccentIsYellow_; }
    void setSystemAccentIsYellow(bool yellow);
    bool accentIsYellow() const;
    int strongWeight() const { return nevo::kit::workspaceStrongWeight; }

    NEVO_KIT_PALETTE_NAMES(NEVO_KIT_PALETTE_GETTER)

    // A palette or token name resolved for one appearance (invalid colour for an unknown name).
    Q_INVOKABLE QColor colorFor(const QString& name, bool dark) const;
    // The colour at `opacity` times its own opacity.
    Q_INVOKABLE QColor withOpacity(const QColor& colour, qreal opacity) const;

    static QColor toQColor(const nevo::kit::KitRgb& rgb);
    static nevo::kit::KitRgb fromQColor(const QColor& colour);

signals:
    void appearanceChanged();
    void accentChanged();
    // Any colour changed (appearance, accent or platform palette).
    void colorsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    bool platformIsDark() const;
    nevo::kit::KitPlatformAccent platformAccent(nevo::kit::KitAppearance) const;

    nevo::app::AppAppearance appearance_ = nevo::app::AppAppearance::system;
    nevo::app::AppAccent accent_ = nevo::app::AppAccent::blue;
    QColor systemAccent_;
    bool systemAccentSet_ = false;
    bool systemAccentIsYellow_ = false;
    bool dark_ = false;
    // The palette's names in order, each the index of its colour.
    struct Names {
#define NEVO_KIT_PALETTE_CASE(name) name,
        enum : int { NEVO_KIT_PALETTE_NAMES(NEVO_KIT_PALETTE_CASE) count };
#undef NEVO_KIT_PALETTE_CASE
    };
    std::array<QColor, Names::count> colours_;
};
