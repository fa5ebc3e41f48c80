/*
 * Turns the text typed into the go-to panel into a message, a list of matching annotations and a
 * time to jump to. The text is the one input kept here; the answers are worked out on each call by
 * the ViewerGoToView rules from the text, the screen's annotations and the end of the recording. A
 * change of text or recording emits changed, which refreshes the match list, and submit() passes
 * the resulting time to the paging model.
 */
#include "viewer/ui/ViewerGoToPanelModel.h"

#include <QVariantMap>

#include "kit/ui/QtConversions.h"
#include "viewer/ViewerGoTo.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"

ViewerGoToPanelModel::ViewerGoToPanelModel(ViewerModel& viewer)
    : QObject(&viewer),
      viewer_(viewer),
      matches_(new RecordList<Match>(
          {{"onsetSeconds", [](const Match& m) { return QVariant(m.onsetSeconds); }},
           {"onsetText", [](const Match& m) { return QVariant(m.onsetText); }},
           {"text", [](const Match& m) { return QVariant(m.text); }}},
          [](const Match& m) { return QString::number(m.position); }, this)) {
    // The list follows first, so whatever hears the notice reads it brought in line.
    connect(this, &ViewerGoToPanelModel::changed, this, &ViewerGoToPanelModel::syncMatches);
    // Signal to signal, so a changed recording takes the same path as typed text and refreshes the
    // matches before others read them.
    connect(&viewer_, &ViewerModel::recordingChanged, this, &ViewerGoToPanelModel::changed);
}

void ViewerGoToPanelModel::syncMatches() {
    matches_->setRows(currentMatches());
}

// Fills just the identifier, onset and text of each annotation; the other fields keep their
// defaults.
std::vector<nevo::ReviewAnnotation> ViewerGoToPanelModel::annotations() const {
    std::vector<nevo::ReviewAnnotation> out;
    for (auto& jump : viewer_.annotations()->goToAnnotations()) {
        nevo::ReviewAnnotation a;
        a.id = jump.id;
        a.onsetSeconds = jump.onsetSeconds;
        a.text = std::move(jump.text);
        out.push_back(std::move(a));
    }
    return out;
}

void ViewerGoToPanelModel::setText(const QString& text) {
    // The same text again ends here, so a QML field that writes back what it has just read causes
    // no second notice.
    if (text_ == text) return;
    text_ = text;
    emit changed();
}

double ViewerGoToPanelModel::limit() const {
    return viewer_.viewableEnd();
}

QString ViewerGoToPanelModel::message() const {
    const auto m = nevo::ViewerGoToView::message(text_.toStdString(), limit());
    return m ? nevo::qt::text(m->text) : QString();
}

bool ViewerGoToPanelModel::messageIsError() const {
    const auto m = nevo::ViewerGoToView::message(text_.toStdString(), limit());
    return m && m->isError;
}

std::vector<ViewerGoToPanelModel::Match> ViewerGoToPanelModel::currentMatches() const {
    std::vector<Match> list;
    // list.size() is read before the entry is added, so positions count from 0: the first match
    // gets 0, the second 1. The list uses that position as the row's key.
    for (const auto& a : nevo::ViewerGoToView::matches(annotations(), text_.toStdString(), limit()))
        list.push_back({list.size(), a.onsetSeconds, nevo::qt::text(nevo::preciseTimeText(a.onsetSeconds)),
                        nevo::qt::text(a.text)});
    return list;
}

QString ViewerGoToPanelModel::emptyText() const {
    return nevo::qt::text(nevo::ViewerGoToView::emptyText(annotations()));
}

bool ViewerGoToPanelModel::canSubmit() const {
    return nevo::ViewerGoToView::canSubmit(annotations(), text_.toStdString(), limit());
}

bool ViewerGoToPanelModel::submit() {
    const auto t = nevo::ViewerGoToView::submit(annotations(), text_.toStdString(), limit());
    // No time to jump to leaves both the screen and the typed text as they are, so the user can
    // correct the text.
    if (!t) return false;
    viewer_.paging()->jumpTo(*t);
    return true;
}

void ViewerGoToPanelModel::reset() {
    setText(QString());
}

#include "moc_ViewerGoToPanelModel.cpp"
