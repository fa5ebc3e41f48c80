#pragma once

// The compact Settings pages' view-model: the Settings tab's rows, navigation path, covers and
// header ground; the Appearance group's tiles and swatches over the stored appearance and accent
// (read and written through its owner); the Privacy page's facts. The compact layout's QML binds
// to it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <QtQml/qqmlregistration.h>

#include "settings/CompactSettings.h"

class CompactSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // {card, title, systemImage, identifier}
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
    // The pushed pages' raw values ("privacy", "legal", "guide"), the last on top.
    Q_PROPERTY(QStringList path READ path NOTIFY pageChanged)
    Q_PROPERTY(bool showsGuide READ showsGuide NOTIFY pageChanged)
    Q_PROPERTY(bool showsFeedback READ showsFeedback NOTIFY pageChanged)
    Q_PROPERTY(bool scrolled READ scrolled NOTIFY pageChanged)
    // {raw, label, identifier, isSelected}
    Q_PROPERTY(QVariantList appearanceTiles READ appearanceTiles NOTIFY lookChanged)
    // {raw, label, identifier, isSelected}
    Q_PROPERTY(QVariantList accentSwatches READ accentSwatches NOTIFY lookChanged)
    Q_PROPERTY(QString accentName READ accentName NOTIFY lookChanged)
    Q_PROPERTY(QStringList privacyFacts READ privacyFacts CONSTANT)

public:
    enum class Look { accent, appearance };
    struct LookAccess {
        std::function<QString(Look)> read;
        std::function<void(Look, const QString&)> write;
    };
    // The owner calls `lookDidChange` whenever a look setting changed, from here or elsewhere.
    explicit CompactSettingsModel(LookAccess looks, QObject* parent = nullptr);

    static QVariantList rows();
    QStringList path() const;
    bool showsGuide() const { return state_.showsGuide; }
    bool showsFeedback() const { return state_.showsFeedback; }
    bool scrolled() const { return state_.scrolled; }
    QVariantList appearanceTiles() const;
    QVariantList accentSwatches() const;
    QString accentName() const;
    static QStringList privacyFacts();

    Q_INVOKABLE bool tapRow(const QString& identifier);
    Q_INVOKABLE void pop();
    Q_INVOKABLE void presentGuide();
    Q_INVOKABLE void closeGuide();
    Q_INVOKABLE void closeFeedback();
    Q_INVOKABLE void scrollOffset(double offset);
    // A tile's or swatch's tap: sets the stored value (its owner stores only a change).
    Q_INVOKABLE void chooseAppearance(const QString& raw);
    Q_INVOKABLE void chooseAccent(const QString& raw);

    void lookDidChange() { emit lookChanged(); }

signals:
    void pageChanged();
    void lookChanged();

private:
    nevo::app::AppAccent storedAccent() const;
    nevo::app::AppAppearance storedAppearance() const;

    LookAccess looks_;
    nevo::app::PhoneSettingsPageState state_;
};
