/*
 * Declares the values that the inspector's QML binds to and the two notices that make it read them
 * again. The lists of tabs and modules are constant; the width toggle and the heading follow
 * headingChanged, and the position values follow windowChanged.
 */
#include "kit/ui/PropertyNotices.h"
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class ViewerModel;
// The class is only declared above, and moc needs the full type for the `viewer` property in the
// code it generates; this line supplies it without adding the include to each user of this header.
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")

// The viewer inspector's texts (`ViewerModel.inspector`): its tabs, the width toggle, the analysis
// page's heading and module rows, and the live card's window, from the screen's state.
class ViewerInspectorModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(ViewerModel* viewer READ viewer CONSTANT)
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    Q_PROPERTY(QVariantList tabOptions READ tabOptions CONSTANT)
    Q_PROPERTY(QVariantList moduleRows READ moduleRows CONSTANT)
    // The screen's recording as the library's recording column takes it.
    Q_PROPERTY(QString recordingId READ recordingId NOTIFY windowChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY headingChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY windowChanged)
    Q_PROPERTY(double currentTime READ currentTime NOTIFY windowChanged)
    Q_PROPERTY(double windowDuration READ windowDuration NOTIFY windowChanged)
    Q_PROPERTY(double viewableEnd READ viewableEnd NOTIFY windowChanged)
    Q_PROPERTY(QString toggleIcon READ toggleIcon NOTIFY headingChanged)
    Q_PROPERTY(QString toggleHelp READ toggleHelp NOTIFY headingChanged)
    Q_PROPERTY(QString toggleLabel READ toggleLabel NOTIFY headingChanged)
    Q_PROPERTY(QString headingText READ headingText NOTIFY headingChanged)
    Q_PROPERTY(QVariant headingTrailing READ headingTrailing NOTIFY headingChanged)
    Q_PROPERTY(QString headingInfo READ headingInfo NOTIFY headingChanged)
    Q_PROPERTY(double liveDuration READ liveDuration NOTIFY windowChanged)
    Q_PROPERTY(double windowCentre READ windowCentre NOTIFY windowChanged)

public:
    explicit ViewerInspectorModel(ViewerModel& viewer);
    ViewerModel* viewer() const { return &viewer_; }
    QString recordingId() const;
    bool wide() const;
    int selectedCount() const;
    double currentTime() const;
    double windowDuration() const;
    double viewableEnd() const;
    QStringList tabs() const;
    QVariantList tabOptions() const;
    QVariantList moduleRows() const;
    QString toggleIcon() const;
    QString toggleHelp() const;
    QString toggleLabel() const;
    QString headingText() const;
    // Invalid when the heading has no trailing text.
    QVariant headingTrailing() const;
    QString headingInfo() const;
    double liveDuration() const;
    double windowCentre() const;
    // Exact raw values only.
    Q_INVOKABLE bool isTab(const QString& raw) const;

signals:
    // headingText follows the selection, yet selectedCount notifies through windowChanged. A
    // changed selection therefore needs both signals.
    void headingChanged();
    void windowChanged();

private:
    // The viewer is also this object's QObject parent and deletes it, so the reference holds as
    // long as the model does.
    ViewerModel& viewer_;
    // Names the signals that stand for a change of the screen. A new NOTIFY signal has to be added
    // to this list as well, or the properties that use it stay stale in QML.
    PropertyNotices notices_{this,
                             {&ViewerInspectorModel::headingChanged, &ViewerInspectorModel::windowChanged}};
};
