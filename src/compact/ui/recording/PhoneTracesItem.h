#pragma once

// The compact recording page's preview traces: the page's loaded window drawn as up to five
// polylines in five equal rows, on a transparent ground, redrawn when the traces arrive or the
// item's size changes.

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "compact/ui/recording/PhoneRecordingPageModel.h"

class PhoneTracesItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PhoneRecordingPageModel* page READ page WRITE setPage NOTIFY pageChanged)
    // The number of polylines last drawn (tests read it).
    Q_PROPERTY(int drawnLines READ drawnLines NOTIFY drawn)

public:
    explicit PhoneTracesItem(QQuickItem* parent = nullptr);

    PhoneRecordingPageModel* page() const { return page_; }
    void setPage(PhoneRecordingPageModel* page);
    int drawnLines() const { return drawnLines_; }

    void paint(QPainter* painter) override;

signals:
    void pageChanged();
    void drawn();

private:
    QPointer<PhoneRecordingPageModel> page_;
    QMetaObject::Connection tracesConnection_;
    int drawnLines_ = 0;
};
