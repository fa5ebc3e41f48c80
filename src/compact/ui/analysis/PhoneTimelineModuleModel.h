#pragma once

// The module part of the compact band power timeline page (Band Power Timeline and
// Time-Frequency Analysis) as QML sees it, over the page core: the Power and Overlap rows and the
// preset card (its name, where it comes from, Save, Apply). The figures, table, notices and export
// rows come from `content()`, marked with the annotations of the app's current copy of the
// recording. The page's model calls `pageChanged()` after the core changed; GUI thread only.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "analysispages/BandPowerTimelinePage.h"
#include "compact/analysis/PhoneBandPowerTimelineContent.h"

class PhoneTimelineModuleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact module page's model")
    Q_PROPERTY(QString power READ power WRITE setPower NOTIFY changed)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY changed)
    Q_PROPERTY(QString presetName READ presetName NOTIFY changed)
    Q_PROPERTY(QString presetSource READ presetSource NOTIFY changed)
    Q_PROPERTY(bool canApplyPreset READ canApplyPreset NOTIFY changed)

public:
    using CurrentRecording = std::function<std::optional<nevo::Recording>()>;

    PhoneTimelineModuleModel(std::shared_ptr<nevo::analysispages::BandPowerTimelinePage> page,
                             CurrentRecording current = {}, QObject* parent = nullptr);

    nevo::compact::content::ModuleContent content() const;
    Q_INVOKABLE void pageChanged() { emit changed(); }

    QString power() const;
    void setPower(const QString& power);
    QString overlap() const;
    void setOverlap(const QString& overlap);
    QString presetName() const;
    QString presetSource() const;
    bool canApplyPreset() const;

    Q_INVOKABLE void savePreset();
    Q_INVOKABLE void applyPreset();

signals:
    void changed();

private:
    nevo::compact::content::TimelineState state() const;

    std::shared_ptr<nevo::analysispages::BandPowerTimelinePage> page_;
    CurrentRecording current_;
};
