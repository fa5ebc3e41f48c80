/*
 * Paints a recording's activity strip over a placeholder and keeps it in step with the source and
 * the recording id. A change to either, or a notification from the source, leads to reload(),
 * which derives a load key and compares it with key_. A new key cancels the running task, then
 * tries the shared cache and finally a background computation whose result comes back through
 * finished(). Strips are swapped in setStrip(), which also requests the repaint.
 */
#include "analysis/ui/RecordingActivityStripView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "analysis/overview/ActivityStripLook.h"
#include "kit/ui/QtConversions.h"

namespace {

QColor colourOf(const nevo::ActivityStripColour& c) {
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

}  // namespace

RecordingActivityStripView::RecordingActivityStripView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// Cancelling asks a running computation to stop early; alive_, which the task was given as its
// owner, is released together with the view.
RecordingActivityStripView::~RecordingActivityStripView() {
    if (task_) task_->cancel();
}

// The old subscription is dropped before source_ is replaced, so the previous source no longer
// triggers reloads here. reload() is then called directly, without waiting for the new source to
// notify.
void RecordingActivityStripView::setSource(const ActivityStripFeed& source) {
    if (source_ == source) return;
    librarySubscription_.reset();
    source_ = source;
    if (source_.source) librarySubscription_ = source_.source->subscribe([this] { reload(); });
    emit sourceChanged();
    reload();
}

void RecordingActivityStripView::setRecordingId(const QUuid& id) {
    if (recordingId_ == id) return;
    recordingId_ = id;
    emit recordingIdChanged();
    reload();
}

void RecordingActivityStripView::setCornerRadius(qreal radius) {
    if (qFuzzyCompare(cornerRadius_, radius)) return;
    cornerRadius_ = radius;
    emit cornerRadiusChanged();
    update();
}

void RecordingActivityStripView::setPlaceholder(const QColor& colour) {
    if (placeholder_ == colour) return;
    placeholder_ = colour;
    emit placeholderChanged();
    update();
}

void RecordingActivityStripView::setStripOpacity(qreal opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    // qFuzzyCompare is relative and does not work against 0, where a fade begins, so both sides
    // are shifted by 1.
    if (qFuzzyCompare(stripOpacity_ + 1, opacity + 1)) return;
    stripOpacity_ = opacity;
    emit stripOpacityChanged();
    update();
}

void RecordingActivityStripView::setStrip(std::optional<nevo::RecordingActivityStrip> strip) {
    const bool had = strip_.has_value();
    strip_ = std::move(strip);
    // The signal backs hasStrip, so it fires only when a strip appears or disappears; replacing
    // one strip by another just repaints.
    if (had != strip_.has_value()) emit stripChanged();
    update();
}

void RecordingActivityStripView::reload() {
    const nevo::Recording* recording = nullptr;
    if (source_.source)
        if (const auto id = nevo::qt::uuid(recordingId_)) recording = source_.source->recording(*id);
    const std::string key = recording ? nevo::activityStripLoadKey(*recording) : std::string();
    // Without a recording the key is empty, which is also the initial key_. An unchanged key ends
    // here, so a notification that does not affect this recording leaves the running task and the
    // shown strip alone.
    if (key == key_) return;
    key_ = key;
    if (task_) task_->cancel();
    task_.reset();
    if (!recording) {
        setStrip(std::nullopt);
        return;
    }
    if (auto cached = nevo::RecordingActivityStripCache::shared().strip(key)) {
        setStrip(std::move(cached));
        return;
    }
    // Clears the previous key's strip, which would otherwise stay visible as if it belonged to the
    // new recording while the computation runs.
    setStrip(std::nullopt);
    const std::vector<std::int64_t> channels = nevo::activityStripChannelIndexes(*recording);
    if (channels.empty()) return;
    nevo::EDFHeader header;
    std::filesystem::path file;
    // Header and file are resolved before the task starts, so the job works on captured values and
    // touches neither the source nor the view.
    try {
        header = source_.source->header(*recording);
        const auto located = recording->fileURL(source_.source->documents());
        if (!located) return;
        file = *located;
    } catch (const std::exception&) {
        return;  // the placeholder stays
    }
    if (!source_.executor) return;
    task_ = std::make_unique<nevo::BackgroundTask>();
    task_->start<nevo::RecordingActivityStrip>(
        source_.executor, alive_,
        [key, file = std::move(file), header = std::move(header), channels,
         segments = nevo::activityStripSegments(*recording),
         duration = recording->durationSeconds](const nevo::CancellationToken& token) {
            auto strip =
                nevo::RecordingActivityStrip::compute(file, header, channels, segments, duration, token);
            // A strip finished after its view moved on still serves the next view of the recording.
            nevo::RecordingActivityStripCache::shared().store(key, strip);
            return strip;
        },
        [this, key](nevo::TaskOutcome<nevo::RecordingActivityStrip> outcome) {
            // A failure leaves the placeholder.
            if (outcome.cancelled || !outcome.result) return;
            finished(key, std::move(*outcome.result));
        });
}

void RecordingActivityStripView::finished(const std::string& key, nevo::RecordingActivityStrip strip) {
    // A result for an earlier key must not replace the current strip; it is dropped here but was
    // already stored in the cache.
    if (key != key_) return;
    task_.reset();
    setStrip(std::move(strip));
}

void RecordingActivityStripView::paint(QPainter* painter) {
    const QRectF bounds(0, 0, width(), height());
    QPainterPath clip;
    clip.addRoundedRect(bounds, cornerRadius_, cornerRadius_);
    painter->setClipPath(clip);
    painter->fillRect(bounds,
                      placeholder_.isValid() ? placeholder_ : colourOf(nevo::kActivityStripBaseColour));
    if (!strip_ || strip_->columns <= 0 || strip_->rows <= 0 || stripOpacity_ <= 0) return;
    painter->setOpacity(stripOpacity_);
    painter->fillRect(bounds, colourOf(nevo::kActivityStripBaseColour));
    const qreal w = width() / static_cast<qreal>(strip_->columns);
    const qreal h = height() / static_cast<qreal>(strip_->rows);
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (std::int64_t r = 0; r < strip_->rows; ++r)
        for (std::int64_t c = 0; c < strip_->columns; ++c) {
            // Levels lie row by row: with 4 columns, row 1 and column 2 give index 6. An index
            // beyond the stored levels becomes NaN instead of reading past the end.
            const auto index = static_cast<std::size_t>(r * strip_->columns + c);
            const float level = index < strip_->levels.size() ? strip_->levels[index] : std::nanf("");
            // The extra 0.5 makes neighbouring cells overlap, so fractional cell sizes leave no
            // seams between them.
            painter->fillRect(QRectF(w * static_cast<qreal>(c), h * static_cast<qreal>(r), w + 0.5, h + 0.5),
                              colourOf(nevo::activityStripLevelColour(level)));
        }
}

#include "moc_RecordingActivityStripView.cpp"
