#pragma once

#include <QMetaObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "model/trace/FilterSettings.h"
#include "viewer/ui/RecordingPanelBase.h"

// The display filter panel. It keeps no copy of the settings: it reads them from their owner at
// every change and writes every edit back at once. The owner is a viewer screen (`viewer`, its
// display filter) or, without one, the stored recording's own viewer filter.
//
// GUI thread only.
class FilterPanelModel : public RecordingPanelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY settingsChanged)
    Q_PROPERTY(bool highPassOn READ highPassOn NOTIFY settingsChanged)
    Q_PROPERTY(bool lowPassOn READ lowPassOn NOTIFY settingsChanged)
    Q_PROPERTY(bool notchOn READ notchOn NOTIFY settingsChanged)
    Q_PROPERTY(double notchChoice READ notchChoice NOTIFY settingsChanged)
    Q_PROPERTY(double notchQ READ notchQ NOTIFY settingsChanged)
    Q_PROPERTY(double highPassHz READ highPassHz NOTIFY settingsChanged)
    Q_PROPERTY(double lowPassHz READ lowPassHz NOTIFY settingsChanged)
    Q_PROPERTY(QString highPassText READ highPassText NOTIFY settingsChanged)
    Q_PROPERTY(QString lowPassText READ lowPassText NOTIFY settingsChanged)
    Q_PROPERTY(QString notchQText READ notchQText NOTIFY settingsChanged)
    Q_PROPERTY(QString previewRate READ previewRate NOTIFY settingsChanged)
    Q_PROPERTY(bool turnAllOffEnabled READ turnAllOffEnabled NOTIFY settingsChanged)
    Q_PROPERTY(QStringList previewRates READ previewRates CONSTANT)
    Q_PROPERTY(QVariantList notchChoices READ notchChoices CONSTANT)

public:
    explicit FilterPanelModel(QObject* parent = nullptr);

    QString subtitle() const;
    bool highPassOn() const;
    bool lowPassOn() const;
    bool notchOn() const;
    double notchChoice() const;
    double notchQ() const;
    double highPassHz() const { return settings().highPassHz; }
    double lowPassHz() const { return settings().lowPassHz; }
    QString highPassText() const;
    QString lowPassText() const;
    QString notchQText() const;
    QString previewRate() const;
    bool turnAllOffEnabled() const;
    QStringList previewRates() const;
    QVariantList notchChoices() const;

    Q_INVOKABLE void setHighPassEnabled(bool on);
    Q_INVOKABLE void setLowPassEnabled(bool on);
    Q_INVOKABLE void setNotchChoice(double hz);
    Q_INVOKABLE void setNotchQ(double q);
    Q_INVOKABLE void setHighPassHz(double hz);
    Q_INVOKABLE void setLowPassHz(double hz);
    Q_INVOKABLE void setPreviewRate(const QString& title);
    Q_INVOKABLE void turnAllFiltersOff();

    nevo::FilterSettings settings() const;
    // What a change builds on: the viewer's filter, or the recording's as the writes under way
    // will leave it.
    nevo::FilterSettings editBase() const;
    void write(const nevo::FilterSettings& settings);

signals:
    void settingsChanged();

private:
    QMetaObject::Connection displayConnection_;
};
