#pragma once

// The interactive power spectrum plot on screen: a ChartItem that draws the log-PSD figure of its
// curves in the state it keeps (zoom, mode, tapped frequency, selected band, gesture bases) and
// turns the pointer into the plot's gestures: in Inspect a press, drag and release read a value
// or select a band; in Zoom / Pan a drag pans, a pinch zooms and a wheel notch stands for a pinch
// of 1.25. It publishes the readout lines, the hint and the state summary. Nothing here
// recomputes the spectrum.

#include <QColor>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "analysispages/PsdPlotState.h"
#include "analysispages/ui/ChartItem.h"
#include "model/analysis/PowerSpectrumRecords.h"

// The curves a page hands its plot; compares as another set only when it is another result.
class PsdCurves {
    Q_GADGET
    QML_VALUE_TYPE(psdCurves)
    Q_PROPERTY(bool isEmpty READ isEmpty)

public:
    std::shared_ptr<const std::vector<nevo::PowerSpectrumChannelResult>> results;

    bool isEmpty() const { return !results || results->empty(); }
    bool operator==(const PsdCurves& other) const { return results == other.results; }
};

class PsdPlotItem : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PsdCurves curves READ curves WRITE setCurves NOTIFY curvesChanged)
    // "inspect" or "zoom".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY stateChanged)
    Q_PROPERTY(QString modeTitle READ modeTitle NOTIFY stateChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY stateChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged)
    Q_PROPERTY(QString stateSummary READ stateSummary NOTIFY stateChanged)
    Q_PROPERTY(bool hasReadout READ hasReadout NOTIFY stateChanged)
    Q_PROPERTY(bool isSelectionReadout READ isSelectionReadout NOTIFY stateChanged)
    Q_PROPERTY(QString readoutHeader READ readoutHeader NOTIFY stateChanged)
    // [{text, colour, identifier, label}] in the results' order.
    Q_PROPERTY(QVariantList readoutLines READ readoutLines NOTIFY stateChanged)
    // [{title, colour}] one per curve.
    Q_PROPERTY(QVariantList legend READ legend NOTIFY curvesChanged)
    Q_PROPERTY(double visibleLower READ visibleLower NOTIFY stateChanged)
    Q_PROPERTY(double visibleUpper READ visibleUpper NOTIFY stateChanged)

public:
    explicit PsdPlotItem(QQuickItem* parent = nullptr);

    PsdCurves curves() const { return curves_; }
    void setCurves(const PsdCurves& curves);
    QString mode() const;
    void setMode(const QString& mode);
    QString modeTitle() const;
    bool canReset() const { return state_.canReset(); }
    QString hint() const;
    QString stateSummary() const;
    bool hasReadout() const;
    bool isSelectionReadout() const;
    QString readoutHeader() const;
    QVariantList readoutLines() const;
    QVariantList legend() const;
    double visibleLower() const;
    double visibleUpper() const;
    const nevo::analysispages::PsdPlotState& state() const { return state_; }

    // ---- gestures, in the item's coordinates ----
    Q_INVOKABLE void press(double x);
    Q_INVOKABLE void move(double x);
    Q_INVOKABLE void release(double x);
    Q_INVOKABLE void pinch(double scale);
    Q_INVOKABLE void pinchEnded();
    Q_INVOKABLE void wheel(double notches);
    Q_INVOKABLE void reset();
    // A band or a frequency picked as a drag or a tap would (for tools and tests).
    Q_INVOKABLE void selectBand(double lower, double upper);
    Q_INVOKABLE void tapFrequency(double hz);

signals:
    void curvesChanged();
    void stateChanged();

private:
    const std::vector<nevo::PowerSpectrumChannelResult>& results() const;
    nevo::analysispages::PsdPlotState::Canvas canvas() const;
    void redraw();

    PsdCurves curves_;
    nevo::analysispages::PsdPlotState state_;
    std::optional<double> pressX_;
};
