#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The viewer inspector's texts: its tabs, the width toggle, the analysis page's heading and
// module rows, and the live card's window, from the viewer's state bound in QML.
class ViewerInspectorModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    Q_PROPERTY(QVariantList tabOptions READ tabOptions CONSTANT)
    Q_PROPERTY(QVariantList moduleRows READ moduleRows CONSTANT)
    Q_PROPERTY(bool wide MEMBER wide_ NOTIFY changed)
    Q_PROPERTY(int selectedCount MEMBER selectedCount_ NOTIFY changed)
    Q_PROPERTY(double currentTime MEMBER currentTime_ NOTIFY changed)
    Q_PROPERTY(double windowDuration MEMBER windowDuration_ NOTIFY changed)
    Q_PROPERTY(double viewableEnd MEMBER viewableEnd_ NOTIFY changed)
    Q_PROPERTY(QString toggleIcon READ toggleIcon NOTIFY changed)
    Q_PROPERTY(QString toggleHelp READ toggleHelp NOTIFY changed)
    Q_PROPERTY(QString toggleLabel READ toggleLabel NOTIFY changed)
    Q_PROPERTY(QString headingText READ headingText NOTIFY changed)
    Q_PROPERTY(QVariant headingTrailing READ headingTrailing NOTIFY changed)
    Q_PROPERTY(QString headingInfo READ headingInfo NOTIFY changed)
    Q_PROPERTY(double liveDuration READ liveDuration NOTIFY changed)
    Q_PROPERTY(double windowCentre READ windowCentre NOTIFY changed)

public:
    explicit ViewerInspectorModel(QObject* parent = nullptr);
    QStringList tabs() const;
    QVariantList tabOptions() const;
    QVariantList moduleRows() const;
    QString toggleIcon() const;
    QString toggleHelp() const;
    QString toggleLabel() const;
    QString headingText() const;
    QVariant headingTrailing() const;
    QString headingInfo() const;
    double liveDuration() const;
    double windowCentre() const;
    // Exact raw values only.
    Q_INVOKABLE bool isTab(const QString& raw) const;

signals:
    void changed();

private:
    bool wide_ = false;
    int selectedCount_ = 0;
    double currentTime_ = 0;
    double windowDuration_ = 0;
    double viewableEnd_ = 0;
};
