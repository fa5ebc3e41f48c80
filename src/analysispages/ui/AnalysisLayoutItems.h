#pragma once

// The analysis frame's two custom layouts as QML items, placing their visible child items by
// the core's arrangements: `AnalysisWorkspaceFlow` wraps small controls onto further lines
// (the footer's narrow form), `AnalysisParameterColumns` stacks parameter rows in one column or
// two. Each item's implicit height is the arrangement's height at its width; the flow's implicit
// width is its widest line when unbounded. A child is asked for its size by its implicit size
// and, for a width, by setting that width and reading its implicit height.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class AnalysisLayoutItem : public QQuickItem {
    Q_OBJECT

public:
    explicit AnalysisLayoutItem(QQuickItem* parent = nullptr);

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;
    void updatePolish() override;
    // The children placed: visible items other than repeaters, in child order.
    QList<QQuickItem*> placedChildren() const;
    virtual void arrange() = 0;
    void relayout() { polish(); }
};

class AnalysisFlowItem : public AnalysisLayoutItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AnalysisWorkspaceFlow)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    using AnalysisLayoutItem::AnalysisLayoutItem;
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);

signals:
    void spacingChanged();

protected:
    void arrange() override;

private:
    double spacing_ = 7;
};

class AnalysisParameterColumnsItem : public AnalysisLayoutItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AnalysisParameterColumns)
    Q_PROPERTY(
        double minimumColumnWidth READ minimumColumnWidth WRITE setMinimumColumnWidth NOTIFY metricsChanged)
    Q_PROPERTY(double columnSpacing READ columnSpacing WRITE setColumnSpacing NOTIFY metricsChanged)
    Q_PROPERTY(double rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY metricsChanged)
    // True while the rows stand in two columns.
    Q_PROPERTY(bool isTwoColumns READ isTwoColumns NOTIFY arranged)

public:
    using AnalysisLayoutItem::AnalysisLayoutItem;
    double minimumColumnWidth() const { return minimumColumnWidth_; }
    void setMinimumColumnWidth(double width);
    double columnSpacing() const { return columnSpacing_; }
    void setColumnSpacing(double spacing);
    double rowSpacing() const { return rowSpacing_; }
    void setRowSpacing(double spacing);
    bool isTwoColumns() const { return isTwoColumns_; }

signals:
    void metricsChanged();
    void arranged();

protected:
    void arrange() override;

private:
    double minimumColumnWidth_ = 280;
    double columnSpacing_ = 20;
    double rowSpacing_ = 0;
    bool isTwoColumns_ = false;
};
