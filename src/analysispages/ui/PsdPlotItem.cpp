/*
 * Keeps the view state of a power spectrum plot and turns pointer calls into changes of it. A
 * gesture updates state_, and redraw() then builds a figure from that state, hands it to ChartItem
 * and emits stateChanged, on which QML reads the readout, hint and range again. A drag runs
 * press(), move(), release(); pressX_ marks that it is under way, and without it the last two do
 * nothing.
 */
#include "analysispages/ui/PsdPlotItem.h"

#include <QVariantMap>

#include "figures/PowerSpectrumPlot.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
using nevo::qt::text;

namespace {

QColor qcolour(const nevo::figures::Colour& c) {
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                            static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

}  // namespace

// The item takes no mouse buttons itself; gestures arrive through the invokable methods. Readout
// colours depend on the dark setting, so a change of it emits stateChanged to have them read
// again.
PsdPlotItem::PsdPlotItem(QQuickItem* parent) : ChartItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &ChartItem::darkChanged, this, &PsdPlotItem::stateChanged);
    connect(this, &QQuickItem::widthChanged, this, &PsdPlotItem::redraw);
    redraw();
}

// The static empty vector gives callers a reference that stays valid when no curves are set.
const std::vector<nevo::PowerSpectrumChannelResult>& PsdPlotItem::results() const {
    static const std::vector<nevo::PowerSpectrumChannelResult> none;
    return curves_.results ? *curves_.results : none;
}

// Gestures must map x at the size the plot is drawn at, so this takes the item's present width and
// the same kPlotHeight as redraw().
ap::PsdPlotState::Canvas PsdPlotItem::canvas() const {
    return {width(), nevo::figures::PowerSpectrumPlotFigure::kPlotHeight, true};
}

void PsdPlotItem::setCurves(const PsdCurves& curves) {
    if (curves_ == curves) return;
    curves_ = curves;
    // A new result keeps the mode; its window and picks start again.
    const auto mode = state_.mode;
    state_ = {};
    state_.mode = mode;
    // Ends a drag that was under way, so its next move() is ignored and can't apply the old start
    // to the new curves.
    pressX_.reset();
    emit curvesChanged();
    redraw();
}

void PsdPlotItem::redraw() {
    auto figure =
        std::make_shared<const nevo::figures::PowerSpectrumPlotFigure>(state_.figure(curves_.results, true));
    ChartFigure chart;
    chart.height = [](nevo::figures::Surface&, double) {
        return nevo::figures::PowerSpectrumPlotFigure::kPlotHeight;
    };
    // The drawing shares a finished figure and reads no member of the item, so later changes of
    // state_ show only after another redraw().
    chart.draw = [figure](nevo::figures::Surface& surface, double w, bool dark) {
        figure->draw(surface, w, nevo::figures::PowerSpectrumPlotFigure::kPlotHeight, dark);
    };
    chart.accessibleName = QStringLiteral("Power spectral density plot");
    chart.accessibleValue = stateSummary();
    chart.identity = std::make_shared<const int>(0);
    setFigure(chart);
    emit stateChanged();
}

QString PsdPlotItem::mode() const {
    return state_.mode == ap::PsdInteractionMode::zoom ? QStringLiteral("zoom") : QStringLiteral("inspect");
}

void PsdPlotItem::setMode(const QString& mode) {
    const auto next =
        mode == QLatin1String("zoom") ? ap::PsdInteractionMode::zoom : ap::PsdInteractionMode::inspect;
    if (next == state_.mode) return;
    state_.mode = next;  // changing the mode clears nothing
    pressX_.reset();
    // A drag base left over would let a gesture begun in one mode go on in the other; the visible
    // range, selection and readout stay.
    state_.dragStartFrequency.reset();
    state_.panBaseRange.reset();
    emit stateChanged();
}

QString PsdPlotItem::modeTitle() const {
    return text(ap::psdInteractionModeTitle(state_.mode));
}

QString PsdPlotItem::hint() const {
    return text(state_.hint());
}

QString PsdPlotItem::stateSummary() const {
    return text(state_.figure(curves_.results, true).stateSummary(ap::psdInteractionModeTitle(state_.mode)));
}

bool PsdPlotItem::hasReadout() const {
    return state_.readout(results()).has_value();
}

bool PsdPlotItem::isSelectionReadout() const {
    return state_.selection.has_value();
}

QString PsdPlotItem::readoutHeader() const {
    const auto readout = state_.readout(results());
    return readout ? text(readout->header) : QString();
}

QVariantList PsdPlotItem::readoutLines() const {
    QVariantList lines;
    const auto readout = state_.readout(results());
    if (!readout) return lines;
    // rows and lines run in parallel, so lines must hold at least as many entries as rows. The
    // colour comes from the row's colorIndex, not from i.
    for (std::size_t i = 0; i < readout->rows.size(); ++i) {
        const auto& row = readout->rows[i];
        const auto colour =
            nevo::figures::channelColour(static_cast<std::size_t>(row.colorIndex)).resolved(dark());
        lines.append(QVariantMap{
            {QStringLiteral("text"), text(readout->lines[i])},
            {QStringLiteral("colour"), qcolour(colour)},
            {QStringLiteral("identifier"),
             QStringLiteral("PowerSpectrumPlotReadoutRow-") + text(row.channelLabel)},
            {QStringLiteral("label"), text(row.channelLabel) + QStringLiteral(" power spectrum readout")},
            {QStringLiteral("key"), text(row.identity())}});
    }
    return lines;
}

QVariantList PsdPlotItem::legend() const {
    QVariantList entries;
    const auto& r = results();
    for (std::size_t i = 0; i < r.size(); ++i)
        entries.append(QVariantMap{
            {QStringLiteral("title"), text(r[i].channelLabel)},
            {QStringLiteral("colour"), qcolour(nevo::figures::channelColour(i).resolved(dark()))}});
    return entries;
}

double PsdPlotItem::visibleLower() const {
    return state_.effectiveRange(results()).lower;
}

double PsdPlotItem::visibleUpper() const {
    return state_.effectiveRange(results()).upper;
}

void PsdPlotItem::press(double x) {
    pressX_ = x;
    if (state_.mode == ap::PsdInteractionMode::inspect) state_.inspectChanged(results(), canvas(), x, x);
    redraw();
}

void PsdPlotItem::move(double x) {
    if (!pressX_) return;
    if (state_.mode == ap::PsdInteractionMode::inspect) {
        state_.inspectChanged(results(), canvas(), *pressX_, x);
    } else {
        // The pan starts past 10 points, as the drag of the Zoom / Pan mode.
        if (!state_.panBaseRange && std::abs(x - *pressX_) < 10) return;
        // The offset is counted from the press, not from the last move: pressed at 100, a move to
        // 106 does nothing and one to 112 pans by 12. Once panBaseRange is set, a move back to 104
        // pans by 4.
        state_.panChanged(results(), canvas(), x - *pressX_);
    }
    redraw();
}

void PsdPlotItem::release(double x) {
    if (!pressX_) return;
    if (state_.mode == ap::PsdInteractionMode::inspect)
        state_.inspectEnded(results(), canvas(), *pressX_, x);
    else
        state_.panEnded();
    pressX_.reset();
    redraw();
}

void PsdPlotItem::pinch(double scale) {
    if (state_.mode != ap::PsdInteractionMode::zoom) return;
    state_.pinchChanged(results(), scale);
    redraw();
}

// Runs in either mode, so a pinch can be closed even if the mode changed meanwhile.
void PsdPlotItem::pinchEnded() {
    state_.pinchEnded();
}

void PsdPlotItem::wheel(double notches) {
    if (state_.mode != ap::PsdInteractionMode::zoom) return;
    state_.wheel(results(), notches);
    redraw();
}

void PsdPlotItem::reset() {
    state_.reset();
    redraw();
}

// The ends may come in either order: 12 and 8 are stored as 8 to 12. A selection and a tapped
// frequency replace each other, here and in tapFrequency().
void PsdPlotItem::selectBand(double lower, double upper) {
    state_.selection = nevo::figures::FrequencyRange{std::min(lower, upper), std::max(lower, upper)};
    state_.readoutFrequency.reset();
    redraw();
}

void PsdPlotItem::tapFrequency(double hz) {
    state_.readoutFrequency = hz;
    state_.selection.reset();
    redraw();
}

#include "moc_PsdPlotItem.cpp"
