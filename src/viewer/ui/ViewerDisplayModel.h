#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "model/trace/FilterSettings.h"
#include "viewer/ViewerScreen.h"

class ViewerModel;

// A display filter as one value for QML: its switches, cut-offs and notch, its label.
class ViewerFilter {
    Q_GADGET
    QML_VALUE_TYPE(viewerFilter)
    Q_PROPERTY(bool isRaw READ isRaw)
    Q_PROPERTY(bool highPassOn READ highPassOn)
    Q_PROPERTY(bool lowPassOn READ lowPassOn)
    Q_PROPERTY(double highPassHz READ highPassHz)
    Q_PROPERTY(double lowPassHz READ lowPassHz)
    // 0 without a notch.
    Q_PROPERTY(double notchHz READ notchHz)
    // "Raw" without a filter, else the compact label ("0.5-70 Hz", ...).
    Q_PROPERTY(QString label READ label)

public:
    ViewerFilter() = default;
    explicit ViewerFilter(const nevo::FilterSettings& settings) : settings_(settings) {}

    const nevo::FilterSettings& settings() const { return settings_; }
    bool isRaw() const { return settings_.isRaw(); }
    bool highPassOn() const { return settings_.isHighPassOn(); }
    bool lowPassOn() const { return settings_.isLowPassOn(); }
    double highPassHz() const { return settings_.highPassHz; }
    double lowPassHz() const { return settings_.lowPassHz; }
    double notchHz() const { return settings_.effectiveNotchHz().value_or(0); }
    QString label() const;

    bool operator==(const ViewerFilter&) const = default;

private:
    nevo::FilterSettings settings_;
};

// The display settings of one viewer screen (`ViewerModel.display`): the gain, the amplitude scale
// and its auto-fit, the polarity, the inspector's width, the automatic paging interval, the
// display filter and, for a cleaned run, whether the original is shown instead. The shared
// settings are stored as they change (each setter writes its own value only); the gain and the
// filter belong to the tab's session. GUI thread only.
class ViewerDisplayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each viewer screen makes its own parts")
    Q_PROPERTY(double gain READ gain WRITE setGain NOTIFY displayChanged)
    // Raw values: "50uV" ... "10mV"; "negativeUp" / "positiveUp". Stored settings.
    Q_PROPERTY(QString amplitudeScale READ amplitudeScale WRITE setAmplitudeScale NOTIFY displayChanged)
    Q_PROPERTY(bool amplitudeAutoFit READ amplitudeAutoFit WRITE setAmplitudeAutoFit NOTIFY displayChanged)
    Q_PROPERTY(QString polarity READ polarity WRITE setPolarity NOTIFY displayChanged)
    Q_PROPERTY(bool inspectorWide READ inspectorWide WRITE setInspectorWide NOTIFY displayChanged)
    Q_PROPERTY(double autoPageSeconds READ autoPageSeconds WRITE setAutoPageSeconds NOTIFY displayChanged)
    // The session's display filter; a change reloads the window.
    Q_PROPERTY(ViewerFilter filter READ filter NOTIFY displayChanged)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY displayChanged)  // "Raw" without a filter
    // A cleaned run is also shown replayed without its removal.
    Q_PROPERTY(bool showsOriginal READ showsOriginal WRITE setShowsOriginal NOTIFY displayChanged)

public:
    explicit ViewerDisplayModel(ViewerModel& viewer);

    double gain() const;
    void setGain(double gain);
    QString amplitudeScale() const;
    void setAmplitudeScale(const QString& raw);
    bool amplitudeAutoFit() const;
    void setAmplitudeAutoFit(bool on);
    QString polarity() const;
    void setPolarity(const QString& raw);
    bool inspectorWide() const;
    void setInspectorWide(bool on);
    double autoPageSeconds() const;
    void setAutoPageSeconds(double seconds);
    ViewerFilter filter() const;
    QString filterLabel() const;
    const nevo::FilterSettings& filterSettings() const;
    // A different filter is kept in the session and reloads the window.
    void setFilterSettings(const nevo::FilterSettings& settings);
    bool showsOriginal() const;
    void setShowsOriginal(bool on);

    // One step along the amplitude menu (increase: a smaller scale); false past its ends or for a
    // scale outside it.
    Q_INVOKABLE bool increaseAmplitude();
    Q_INVOKABLE bool decreaseAmplitude();
    Q_INVOKABLE void togglePolarity();
    // The inspector's rules for a tab width.
    Q_INVOKABLE bool inspectorShownAt(double tabWidth, bool inspectorVisible) const;
    // `wide` is the display's inspectorWide, passed so that a binding follows it.
    Q_INVOKABLE double inspectorWidthAt(double tabWidth, bool wide) const;

    // Stores the one shared display value that changed since `before`.
    void saveChanges(const nevo::ViewerDisplaySettings& before);

signals:
    void displayChanged();

private:
    bool stepAmplitude(int direction);

    ViewerModel& viewer_;
};

Q_DECLARE_METATYPE(ViewerFilter)
