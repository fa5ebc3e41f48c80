#pragma once

// The sample traces of a guide picture as a Qt Quick item (`PGTraces { rows; seed; amplitude; ink }`):
// the rows of pgTraceRows for the item's size, stroked 1 point wide, redrawn only when a field or
// the size changes. Hidden from accessibility; takes no input.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqml.h>

class PGTracesItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PGTraces)
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY changed)
    Q_PROPERTY(int seed READ seed WRITE setSeed NOTIFY changed)
    Q_PROPERTY(double amplitude READ amplitude WRITE setAmplitude NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY changed)

public:
    explicit PGTracesItem(QQuickItem* parent = nullptr);

    int rows() const { return rows_; }
    void setRows(int rows);
    int seed() const { return seed_; }
    void setSeed(int seed);
    double amplitude() const { return amplitude_; }
    void setAmplitude(double amplitude);
    QColor ink() const { return ink_; }
    void setInk(const QColor& ink);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    int rows_ = 0;
    int seed_ = 0;
    double amplitude_ = 0;
    QColor ink_ = Qt::black;
};
