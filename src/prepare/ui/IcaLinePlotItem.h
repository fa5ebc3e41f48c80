#pragma once

// The ICA review's line plot on screen: the thinned path of its values (at most four points per
// pixel column, a spike kept, non-finite values breaking the line) stroked 1 point wide in one
// colour, fitted to the values or to a given range. No axes or labels: the block titles carry
// the units.

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <vector>
#include <QtQml/qqmlregistration.h>

class IcaLinePlotItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    // The vertical extent; fitted to the values while hasRange is false.
    Q_PROPERTY(bool hasRange READ hasRange WRITE setHasRange NOTIFY styleChanged)
    Q_PROPERTY(double rangeLower READ rangeLower WRITE setRangeLower NOTIFY styleChanged)
    Q_PROPERTY(double rangeUpper READ rangeUpper WRITE setRangeUpper NOTIFY styleChanged)

public:
    explicit IcaLinePlotItem(QQuickItem* parent = nullptr);

    QVariantList values() const { return values_; }
    void setValues(const QVariantList& values);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    bool hasRange() const { return hasRange_; }
    void setHasRange(bool on);
    double rangeLower() const { return lower_; }
    void setRangeLower(double v);
    double rangeUpper() const { return upper_; }
    void setRangeUpper(double v);

    void paint(QPainter* painter) override;

signals:
    void valuesChanged();
    void styleChanged();

private:
    QVariantList values_;
    std::vector<double> numbers_;
    QColor color_;
    bool hasRange_ = false;
    double lower_ = 0;
    double upper_ = 1;
};
