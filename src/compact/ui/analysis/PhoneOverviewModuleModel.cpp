/*
 * Puts the overview page core's controls, cursor and viewer requests into the form QML binds to.
 * Values are read from the core at each call, so no copy can go stale; setters write to the core
 * and then emit `changed()`. A map tap runs through the one-shot timer to `openPending()`, while
 * the button goes straight to the core; both end in `presentViewerRequest()`, which signals each
 * new request id.
 */
#include "compact/ui/analysis/PhoneOverviewModuleModel.h"

#include <algorithm>

#include "kit/ui/QtConversions.h"

namespace cc = nevo::compact::content;
using nevo::qt::text;

PhoneOverviewModuleModel::PhoneOverviewModuleModel(
    std::shared_ptr<nevo::analysispages::RecordingOverviewPage> page, QObject* parent)
    : QObject(parent), page_(std::move(page)) {
    timer_.setSingleShot(true);
    timer_.setInterval(static_cast<int>(cc::kOverviewViewerDelay * 1000));
    // Single shot, so one `start()` leads to one `openPending()`.
    connect(&timer_, &QTimer::timeout, this, &PhoneOverviewModuleModel::openPending);
}

cc::ModuleContent PhoneOverviewModuleModel::content() const {
    return cc::overviewContent(cc::OverviewState::of(*page_));
}

QVariantList PhoneOverviewModuleModel::frequencyOptions() const {
    QVariantList out;
    for (const auto& option : cc::frequencyOptions())
        out << QVariantMap{{"value", text(option.key)}, {"title", text(option.title)}};
    return out;
}

QString PhoneOverviewModuleModel::frequency() const {
    // Built from the core's two limits, so the key may match no menu entry.
    return text(cc::frequencyRangeKey(page_->controls().lowFrequency, page_->controls().highFrequency));
}

void PhoneOverviewModuleModel::setFrequency(const QString& key) {
    if (const auto range = cc::frequencyRangeOfKey(key.toStdString())) {
        page_->setLowFrequency(range->first);
        page_->setHighFrequency(range->second);
    }
    // Emitted for an unknown key too: the range then stays as it was and bindings read the current
    // key again.
    emit changed();
}

QString PhoneOverviewModuleModel::frequencyTitle() const {
    const QString key = frequency();
    for (const auto& option : cc::frequencyOptions())
        if (text(option.key) == key) return text(option.title);
    return key;  // a saved run's own range, which no option carries
}

void PhoneOverviewModuleModel::setPerRowScale(bool perRow) {
    page_->setPerRowScale(perRow);
    emit changed();
}

void PhoneOverviewModuleModel::setShowAnnotations(bool show) {
    page_->setShowAnnotations(show);
    emit changed();
}

void PhoneOverviewModuleModel::tapMap(double x, double width) {
    const auto& analysis = page_->analysis();
    if (!analysis) return;
    // The floor of 1e-9 s keeps the duration passed on above zero, even for an analysis of zero
    // length.
    const double t = cc::overviewTapTime(x, width, analysis->parameters.startTime,
                                         std::max(analysis->parameters.duration, 1e-9));
    page_->placeCursor(t);
    // The timer starts only when `tap()` returns true; the cursor above moves on every tap
    // regardless.
    if (opening_.tap(t)) timer_.start();
    emit changed();
}

void PhoneOverviewModuleModel::openPending() {
    if (const auto t = opening_.fire()) page_->openViewer(*t);
    presentViewerRequest();
    emit changed();
}

void PhoneOverviewModuleModel::openInViewer() {
    const auto& analysis = page_->analysis();
    const double start = analysis ? analysis->parameters.startTime : page_->analysisRange().start;
    // Falls back from the cursor to the analysis start, and without a result to the start of the
    // core's range.
    page_->openViewer(page_->cursorTime().value_or(start));
    presentViewerRequest();
}

// Without an opener of its own the core only records the request; the page presents it.
void PhoneOverviewModuleModel::presentViewerRequest() {
    const auto& request = page_->viewerRequest();
    if (!request || request->id == presented_) return;
    // Stored before the signal, so a slot that leads back here finds this id already handled and
    // does not present it twice.
    presented_ = request->id;
    emit viewerRequested(request->time);
}

QVariant PhoneOverviewModuleModel::cursor() const {
    const auto cursor = cc::overviewCursor(cc::OverviewState::of(*page_));
    if (!cursor) return {};
    QVariantList rows;
    for (const auto& [top, bottom] : cursor->rows) rows << QVariantMap{{"top", top}, {"bottom", bottom}};
    return QVariantMap{{"fraction", cursor->fraction}, {"label", text(cursor->label)}, {"rows", rows}};
}

#include "moc_PhoneOverviewModuleModel.cpp"
