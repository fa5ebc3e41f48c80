/*
 * Computes the spectrum of the viewer's selected channels over its visible window, and draws it.
 * Viewer signals lead to readViewer(), which stores the inputs, and then to inputsMaybeChanged(),
 * which compares a key and restarts the settle timer. When the timer fires, start() runs the
 * computation on the executor, and finished() stores the result or an error and emits
 * stateChanged. A generation number ties each result to the inputs it was started for, so late
 * ones are dropped. The plot item repaints on stateChanged, or draws fixed curves when it has no
 * model.
 */
#include "viewer/ui/LiveSpectrumModel.h"

#include <QPainter>
#include <QPainterPath>

#include "base/Errors.h"
#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"
#include "viewer/panels/LiveSpectrum.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerInspectorModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"

namespace panels = nevo::panels;

LiveSpectrumModel::LiveSpectrumModel(QObject* parent)
    : RecordingPanelBase(parent),
      legend_(new RecordList<LegendRow>(
          {{"seriesId", [](const LegendRow& r) { return QVariant(r.id); }},
           {"label", [](const LegendRow& r) { return QVariant(r.label); }},
           {"peak", [](const LegendRow& r) { return r.peak; }},
           {"colour", [](const LegendRow& r) { return QVariant(r.colour); }}},
          [](const LegendRow& r) { return r.id; }, this)) {
    // The legend follows first, so whatever hears the same notice reads it brought in line.
    connect(this, &LiveSpectrumModel::stateChanged, this, [this] { legend_->setRows(legend()); });
    // Single shot, and restarted by each change of the key, so a window being scrolled causes one
    // computation once it rests, not one per step.
    settle_.setSingleShot(true);
    // The timer wants whole milliseconds: 0.35 s becomes 350.
    settle_.setInterval(static_cast<int>(panels::kLiveSpectrumSettleSeconds * 1000));
    connect(&settle_, &QTimer::timeout, this, &LiveSpectrumModel::start);
    connect(this, &RecordingPanelBase::recordingChanged, this, &LiveSpectrumModel::inputsMaybeChanged);
    connect(this, &RecordingPanelBase::viewerChanged, this, [this] {
        // Connections to the previous viewer are dropped first, or its selection and window would
        // go on triggering reads here.
        for (const auto& c : viewerConnections_) disconnect(c);
        viewerConnections_.clear();
        if (ViewerModel* v = viewer()) {
            viewerConnections_.append(
                connect(v, &ViewerModel::rowsChanged, this, &LiveSpectrumModel::readViewer));
            viewerConnections_.append(
                connect(v, &ViewerModel::recordingChanged, this, &LiveSpectrumModel::readViewer));
            viewerConnections_.append(connect(v->paging(), &ViewerPagingModel::windowChanged, this,
                                              &LiveSpectrumModel::readViewer));
        }
        // Read at once, since the new viewer may not signal until something in it changes. With no
        // viewer this clears the inputs.
        readViewer();
    });
}

LiveSpectrumModel::~LiveSpectrumModel() {
    // Nobody will want the result any more, so the running work is told to stop.
    if (task_) task_->cancel();
}

QVariantList LiveSpectrumModel::channelIndexes() const {
    QVariantList out;
    for (auto i : channels_) out.append(static_cast<int>(i));
    return out;
}

void LiveSpectrumModel::readViewer() {
    const ViewerModel* v = viewer();
    std::vector<std::int64_t> channels = v ? v->selectedDisplayedChannels() : std::vector<std::int64_t>{};
    const double start = v ? v->paging()->windowStart() : 0;
    const double duration = v ? v->inspector()->liveDuration() : 0;
    // The viewer's signals also fire for changes that don't concern the spectrum. Stopping here
    // keeps them from reaching QML as input changes.
    if (channels == channels_ && start == startTime_ && duration == duration_) return;
    channels_ = std::move(channels);
    startTime_ = start;
    duration_ = duration;
    emit inputsChanged();
    inputsMaybeChanged();
}

// Decides whether the current result still fits. An equal key leaves a running computation, a
// waiting timer and the chart untouched, so a change to the recording that doesn't affect the key
// costs nothing. A different key invalidates the work under way, then either clears the card or
// waits for the inputs to settle.
void LiveSpectrumModel::inputsMaybeChanged() {
    const nevo::Recording* r = current();
    const std::string key =
        r ? panels::liveSpectrumComputationKey(*r, channels_, startTime_, duration_) : std::string();
    if (key == key_) return;
    key_ = key;
    if (task_) task_->cancel();
    task_.reset();
    // Cancelling may come too late for a computation that has just finished. Raising the number
    // makes finished() ignore its result.
    ++generation_;
    // Needed for the branch below, which returns without restarting the timer; a pending start
    // would otherwise still fire.
    settle_.stop();
    // Written as a negated comparison so that a NaN duration counts as nothing to compute, as zero
    // and negative ones do.
    if (r == nullptr || channels_.empty() || !(duration_ > 0)) {
        analysis_.reset();
        message_.clear();
        isComputing_ = false;
        emit stateChanged();
        return;
    }
    // The previous analysis is kept meanwhile, so the chart doesn't blink out while the user
    // scrolls.
    settle_.start();
}

void LiveSpectrumModel::start() {
    const nevo::Recording* r = current();
    if (r == nullptr || !app().hasApp()) return;
    isComputing_ = true;
    emit stateChanged();
    // Remembered now, because generation_ may have moved on by the time the result arrives.
    const std::uint64_t generation = generation_;
    nevo::EDFHeader header;
    std::filesystem::path file;
    // The header and file are looked up here, before the work is handed over. A failure goes
    // through finished() like a failed computation, which also ends the computing state.
    try {
        header = app().header(*r);
        const auto located = r->fileURL(app().documentsFolder());
        if (!located) throw nevo::UserFacingError("The recording's stored file could not be found.");
        file = *located;
    } catch (const std::exception& error) {
        finished(generation, std::nullopt, QString::fromUtf8(error.what()));
        return;
    }
    task_ = std::make_unique<nevo::BackgroundTask>();
    // The work receives its own copies of the recording, header, path and inputs, so it never
    // reads this model's fields from the executor's thread while the GUI thread changes them.
    task_->start<nevo::PowerSpectrumAnalysis>(
        app().executor(), alive_,
        [recording = *r, header = std::move(header), file = std::move(file), channels = channels_,
         start = startTime_, duration = duration_](const nevo::CancellationToken& token) {
            return panels::computeLiveSpectrum(recording, file, header, channels, start, duration, token);
        },
        [this, generation](nevo::TaskOutcome<nevo::PowerSpectrumAnalysis> outcome) {
            // A stopped task must not touch the state, not even isComputing_:
            // inputsMaybeChanged(), which cancelled it, has already cleared the card or set up the
            // next computation.
            if (outcome.stopped()) return;
            std::optional<QString> error;
            if (outcome.error) error = QString::fromStdString(nevo::errorText(outcome.error));
            finished(generation, std::move(outcome.result), std::move(error));
        });
}

// Stores an outcome if it still belongs to the current inputs. A computation started at generation
// 4 is ignored once a change has raised the counter to 5. An error removes the old chart, so that
// message and chart don't contradict each other.
void LiveSpectrumModel::finished(std::uint64_t generation,
                                 std::optional<nevo::PowerSpectrumAnalysis> analysis,
                                 std::optional<QString> error) {
    // A newer computation owns the state.
    if (generation != generation_) return;
    if (error) {
        analysis_.reset();
        message_ = *error;
    } else if (analysis) {
        analysis_ = std::move(analysis);
        // An analysis without channel results still succeeded, so it is explained by a message.
        // Otherwise the text is emptied, which removes an earlier error.
        message_ = analysis_->channelResults.empty()
                       ? nevo::qt::text(panels::liveSpectrumEmptyResultMessage(*analysis_))
                       : QString();
    }
    isComputing_ = false;
    emit stateChanged();
}

QString LiveSpectrumModel::summary() const {
    return nevo::qt::text(panels::liveSpectrumSummary(startTime_, duration_,
                                                      analysis_ ? &*analysis_ : nullptr, channels_.size()));
}

QColor LiveSpectrumModel::seriesColour(std::size_t position) {
    static const QColor colours[] = {QColor(0x00, 0x7a, 0xff), QColor(0xff, 0x95, 0x00),
                                     QColor(0x34, 0xc7, 0x59), QColor(0xaf, 0x52, 0xde)};
    // Colours repeat after four: position 5 gives index 1, the orange. The legend and the plot
    // both look colours up by position, so they agree as long as both keep the order of the
    // channel results.
    return colours[position % 4];
}

std::vector<LiveSpectrumModel::LegendRow> LiveSpectrumModel::legend() const {
    std::vector<LegendRow> out;
    // This check also guards the access to analysis_ below, which is empty until a result arrives.
    if (!hasChart()) return out;
    for (std::size_t i = 0; i < analysis_->channelResults.size(); ++i) {
        const auto& r = analysis_->channelResults[i];
        LegendRow row{nevo::qt::text(r.id()), nevo::qt::text(r.channelLabel), {}, seriesColour(i)};
        // Without a peak the variant stays invalid, which QML sees as undefined.
        if (auto peak = panels::liveSpectrumPeakText(r)) row.peak = nevo::qt::text(*peak);
        out.push_back(std::move(row));
    }
    return out;
}

LiveSpectrumPlotItem::LiveSpectrumPlotItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void LiveSpectrumPlotItem::setModel(LiveSpectrumModel* model) {
    if (model == model_) return;
    // Otherwise the former model's results would keep repainting this item.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) connect(model_, &LiveSpectrumModel::stateChanged, this, [this] { update(); });
    emit modelChanged();
    update();
}

void LiveSpectrumPlotItem::setCurves(const LiveSpectrumCurves& curves) {
    if (curves == curves_) return;
    curves_ = curves;
    emit modelChanged();
    update();
}

// Draws the grid, axis labels, frame and curves in that order, so the curves lie on top. A model
// takes precedence over curves_, even before it has a result: then nothing is drawn, and the fixed
// curves are not used instead.
void LiveSpectrumPlotItem::paint(QPainter* painter) {
    const std::vector<nevo::PowerSpectrumChannelResult>* channels = &curves_.channels;
    if (model_) {
        if (!model_->analysis()) return;
        channels = &model_->analysis()->channelResults;
    }
    if (channels->empty()) return;
    const auto series = panels::liveSpectrumSeries(*channels);
    const panels::PlotRect rect = panels::liveSpectrumPlotRect(width(), height());
    const QRectF plot(rect.x, rect.y, rect.width, rect.height);
    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    auto faint = [&](double opacity) {
        QColor c = secondary_;
        c.setAlphaF(static_cast<float>(opacity));
        return c;
    };
    const double bottom = plot.bottom();
    for (double hz : {1.0, 10.0, 20.0, 30.0, 40.0}) {
        const double x = panels::liveSpectrumX(rect, hz);
        painter->setPen(QPen(faint(0.18), 0.5));
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, bottom));
        painter->setPen(secondary_);
        // The label box is 40 wide and centred on the grid line: for x = 100 it runs from 80 to
        // 120.
        painter->drawText(QRectF(x - 20, bottom + 1, 40, 14), Qt::AlignHCenter | Qt::AlignVCenter,
                          QString::number(hz, 'f', 0));
    }
    painter->setPen(secondary_);
    // Draws a label that ends at x and is centred on y. For x = 30 and y = 50 the box spans -10 to
    // 30 across and 43 to 57 down.
    auto trailing = [&](double x, double y, const QString& text) {
        painter->drawText(QRectF(x - 40, y - 7, 40, 14), Qt::AlignRight | Qt::AlignVCenter, text);
    };
    trailing(plot.left() - 4, panels::liveSpectrumY(rect, series.lowDb, series.lowDb, series.highDb),
             QString::number(series.lowDb, 'f', 0));
    trailing(plot.left() - 4, panels::liveSpectrumY(rect, series.highDb, series.lowDb, series.highDb),
             QString::number(series.highDb, 'f', 0));
    trailing(plot.left() - 4, plot.center().y(), QStringLiteral("dB"));
    trailing(plot.right(), bottom + 8, QStringLiteral("Hz"));
    painter->setPen(QPen(faint(0.25), 0.5));
    painter->drawRect(plot);
    for (std::size_t i = 0; i < series.series.size(); ++i) {
        const auto& points = series.series[i];
        // A single point makes no line. Skipping it leaves i counting on, so the later curves keep
        // their legend colours.
        if (points.size() < 2) continue;
        QPainterPath path;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const QPointF p(panels::liveSpectrumX(rect, points[k].hz),
                            panels::liveSpectrumY(rect, points[k].db, series.lowDb, series.highDb));
            if (k == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        QPen pen(LiveSpectrumModel::seriesColour(i), 1.4);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter->setPen(pen);
        painter->drawPath(path);
    }
}

#include "moc_LiveSpectrumModel.cpp"
