#pragma once

// A recording's amplitude activity strip as a rounded band of coloured cells: brighter where the
// signal is larger, a navigation aid. It looks the strip up in the shared cache and, when it is
// missing, computes it in the background (cancelled when the recording's channels or duration
// change), then fades it in over the placeholder colour. Every failure leaves the placeholder.
// The host hands it where to read and compute (`source`, an ActivityStripFeed its view-model
// gives).

#include <QColor>
#include <QQuickPaintedItem>
#include <QUuid>
#include <memory>
#include <optional>
#include <string>
#include <QtQml/qqmlregistration.h>

#include "analysis/overview/ActivityStripSource.h"
#include "analysis/overview/RecordingActivityStrip.h"
#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "base/Subscription.h"

// Where activity strips read and compute, as a value QML hands from a view-model to a strip.
class ActivityStripFeed {
    Q_GADGET
    QML_VALUE_TYPE(activityStripFeed)

public:
    std::shared_ptr<nevo::ActivityStripSource> source;
    // Where the computation runs and comes back from.
    std::shared_ptr<nevo::Executor> executor;
    bool operator==(const ActivityStripFeed&) const = default;
};

class RecordingActivityStripView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActivityStripFeed source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QUuid recordingId READ recordingId WRITE setRecordingId NOTIFY recordingIdChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    // Invalid: the strip's base colour.
    Q_PROPERTY(QColor placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged)
    Q_PROPERTY(bool hasStrip READ hasStrip NOTIFY stripChanged)
    // 0 ... 1; the QML host animates it when a strip arrives.
    Q_PROPERTY(qreal stripOpacity READ stripOpacity WRITE setStripOpacity NOTIFY stripOpacityChanged)

public:
    explicit RecordingActivityStripView(QQuickItem* parent = nullptr);
    ~RecordingActivityStripView() override;

    ActivityStripFeed source() const { return source_; }
    void setSource(const ActivityStripFeed& source);
    QUuid recordingId() const { return recordingId_; }
    void setRecordingId(const QUuid& id);
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    QColor placeholder() const { return placeholder_; }
    void setPlaceholder(const QColor& colour);
    bool hasStrip() const { return strip_.has_value(); }
    qreal stripOpacity() const { return stripOpacity_; }
    void setStripOpacity(qreal opacity);

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void recordingIdChanged();
    void cornerRadiusChanged();
    void placeholderChanged();
    void stripChanged();
    void stripOpacityChanged();

private:
    void reload();
    void finished(const std::string& key, nevo::RecordingActivityStrip strip);
    void setStrip(std::optional<nevo::RecordingActivityStrip> strip);

    ActivityStripFeed source_;
    nevo::Subscription librarySubscription_;
    QUuid recordingId_;
    qreal cornerRadius_ = 8;
    QColor placeholder_;
    qreal stripOpacity_ = 0;
    std::optional<nevo::RecordingActivityStrip> strip_;
    std::string key_;
    std::unique_ptr<nevo::BackgroundTask> task_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the computation's owner
};
