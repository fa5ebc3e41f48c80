#pragma once

// The workspace palette for QML: every palette name, token and accent colour as a property of the
// singleton `KitPalette`, resolved for the appearance and the accent in effect and updated
// when either changes (bindings redraw at once).

#include <QColor>
#include <QQmlPropertyMap>

#include "kit/AppAppearance.h"
#include "kit/KitPalette.h"

class KitPaletteObject : public QQmlPropertyMap {
    Q_OBJECT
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

public:
    explicit KitPaletteObject(QObject* parent = nullptr);

    // The one instance the QML singleton and the app share.
    static KitPaletteObject* instance();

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
};
