#pragma once

// A recording's amplitude activity strip as a rounded band of coloured cells: brighter where the
// signal is larger, a navigation aid. It looks the strip up in the shared cache and, when it is
// missing, computes it in the background (cancelled when the recording's channels or duration
// change), then fades it in over the placeholder colour. Every failure leaves the placeholder.

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <memory>
#include <optional>
#include <string>

#include "analysis/overview/RecordingActivityStrip.h"
#include "app/ui/AppModelObject.h"
#include "base/BackgroundTask.h"

class RecordingActivityStripView : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(AppModelObject* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY recordingIdChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    // Invalid: the strip's base colour.
    Q_PROPERTY(QColor placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged)
    Q_PROPERTY(bool hasStrip READ hasStrip NOTIFY stripChanged)
    // 0 ... 1; the QML host animates it when a strip arrives.
    Q_PROPERTY(qreal stripOpacity READ stripOpacity WRITE setStripOpacity NOTIFY stripOpacityChanged)

public:
    explicit RecordingActivityStripView(QQuickItem* parent = nullptr);
    ~RecordingActivityStripView() override;

    AppModelObject* app() const { return app_; }
    void setApp(AppModelObject* app);
    QString recordingId() const { return recordingId_; }
    void setRecordingId(const QString& id);
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    QColor placeholder() const { return placeholder_; }
    void setPlaceholder(const QColor& colour);
    bool hasStrip() const { return strip_.has_value(); }
    qreal stripOpacity() const { return stripOpacity_; }
    void setStripOpacity(qreal opacity);

    void paint(QPainter* painter) override;

signals:
    void appChanged();
    void recordingIdChanged();
    void cornerRadiusChanged();
    void placeholderChanged();
    void stripChanged();
    void stripOpacityChanged();

private:
    void reload();
    void finished(const std::string& key, nevo::RecordingActivityStrip strip);
    void setStrip(std::optional<nevo::RecordingActivityStrip> strip);

    QPointer<AppModelObject> app_;
    QMetaObject::Connection recordingsConnection_;
    QString recordingId_;
    qreal cornerRadius_ = 8;
    QColor placeholder_;
    qreal stripOpacity_ = 0;
    std::optional<nevo::RecordingActivityStrip> strip_;
    std::string key_;
    std::unique_ptr<nevo::BackgroundTask> task_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the computation's owner
};
