#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The welcome's two drawn pictures: five synthetic EEG traces, and a power spectrum with its
// frequency bands. Their geometry is core (app/WelcomePictures.h); these only paint it.
class WelcomeTracesItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit WelcomeTracesItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

class WelcomeSpectrumItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor blue READ blue WRITE setBlue NOTIFY colorsChanged)
    Q_PROPERTY(QColor green READ green WRITE setGreen NOTIFY colorsChanged)
public:
    explicit WelcomeSpectrumItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    QColor blue() const { return blue_; }
    void setBlue(const QColor& color);
    QColor green() const { return green_; }
    void setGreen(const QColor& color);

signals:
    void colorsChanged();

private:
    QColor blue_{47, 107, 255};
    QColor green_{31, 157, 87};
};
