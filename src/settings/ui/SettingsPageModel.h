#pragma once

// The wide Settings page's view-model: the three look settings as their stored texts (read and
// written through its owner), the pickers' choices and captions, the privacy statements, the
// keyboard rows in this platform's key names, the column rule, the update box's updater and the
// feedback form the Help box opens.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <QtQml/qqmlregistration.h>

class FeedbackFormModel;
class WebsiteUpdater;

class SettingsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_MOC_INCLUDE("settings/ui/FeedbackFormModel.h")
    Q_MOC_INCLUDE("settings/ui/WebsiteUpdater.h")
    Q_PROPERTY(QString accent READ accent WRITE setAccent NOTIFY lookChanged)
    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY lookChanged)
    Q_PROPERTY(QString controlStyle READ controlStyle WRITE setControlStyle NOTIFY lookChanged)
    Q_PROPERTY(QString accentCaption READ accentCaption NOTIFY lookChanged)
    Q_PROPERTY(QString appearanceCaption READ appearanceCaption NOTIFY lookChanged)
    // {raw, title, light, dark, isSystem}: the nine swatches, system first, never gold.
    Q_PROPERTY(QVariantList accentChoices READ accentChoices CONSTANT)
    // {raw, title}: Match System, Light, Dark.
    Q_PROPERTY(QVariantList appearanceChoices READ appearanceChoices CONSTANT)
    // {raw, title}: Solid, Glass.
    Q_PROPERTY(QVariantList controlStyleChoices READ controlStyleChoices CONSTANT)
    // {text, systemImage, isLast}
    Q_PROPERTY(QVariantList statements READ statements CONSTANT)
    // {action, keys}: the keys as this platform names them.
    Q_PROPERTY(QVariantList shortcuts READ shortcuts CONSTANT)
    Q_PROPERTY(QString safetyText READ safetyText CONSTANT)
    Q_PROPERTY(QString keyboardInfo READ keyboardInfo CONSTANT)
    Q_PROPERTY(QString updatesInfo READ updatesInfo CONSTANT)
    Q_PROPERTY(QString controlStyleNote READ controlStyleNote CONSTANT)
    Q_PROPERTY(WebsiteUpdater* updater READ updater CONSTANT)
    Q_PROPERTY(FeedbackFormModel* feedbackForm READ feedbackForm CONSTANT)

public:
    enum class Look { accent, appearance, controlStyle };
    struct LookAccess {
        std::function<QString(Look)> read;
        std::function<void(Look, const QString&)> write;
    };

    // `updater` and `feedbackForm` outlive the model (either may be null in tests). The owner
    // calls `lookDidChange` whenever a look setting changed, from here or elsewhere.
    SettingsPageModel(LookAccess looks, WebsiteUpdater* updater, FeedbackFormModel* feedbackForm,
                      QObject* parent = nullptr);

    QString accent() const { return looks_.read(Look::accent); }
    void setAccent(const QString& raw) { write(Look::accent, raw); }
    QString appearance() const { return looks_.read(Look::appearance); }
    void setAppearance(const QString& raw) { write(Look::appearance, raw); }
    QString controlStyle() const { return looks_.read(Look::controlStyle); }
    void setControlStyle(const QString& raw) { write(Look::controlStyle, raw); }
    QString accentCaption() const;
    QString appearanceCaption() const;

    static QVariantList accentChoices();
    static QVariantList appearanceChoices();
    static QVariantList controlStyleChoices();
    static QVariantList statements();
    static QVariantList shortcuts();
    static QString safetyText();
    static QString keyboardInfo();
    static QString updatesInfo();
    static QString controlStyleNote();
    WebsiteUpdater* updater() const { return updater_; }
    FeedbackFormModel* feedbackForm() const { return feedbackForm_; }

    // One column under 700 points of page width, two from 700 and before the page is measured.
    Q_INVOKABLE static bool usesTwoColumns(double pageWidth);

    void lookDidChange() { emit lookChanged(); }

signals:
    void lookChanged();

private:
    void write(Look look, const QString& raw);

    LookAccess looks_;
    WebsiteUpdater* updater_;
    FeedbackFormModel* feedbackForm_;
};
