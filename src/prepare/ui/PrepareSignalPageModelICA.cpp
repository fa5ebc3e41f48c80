// The ICA parts of the wide page's view-model: the steps column's ICA section (the bad-stretch
// and fit step cards with their progress and errors, the components to remove and the saved-run
// card), read again from the core page on every refresh.

#include <QVariantList>
#include <QVariantMap>

#include "kit/ui/QtConversions.h"
#include "prepare/PrepareICAReview.h"
#include "prepare/PrepareICATexts.h"
#include "prepare/ui/PrepareSignalPageModel.h"

namespace pr = nevo::prepare;
namespace qt = nevo::qt;

namespace {

QVariant textOrNone(const std::optional<std::string>& text) {
    return text ? QVariant(qt::text(*text)) : QVariant();
}

QVariantMap stepMap(const pr::ICAStepCardState& step) {
    QVariantMap map;
    map.insert(QStringLiteral("statusLine"), qt::text(step.statusLine));
    map.insert(QStringLiteral("buttonTitle"), qt::text(step.buttonTitle));
    map.insert(QStringLiteral("buttonProminent"), step.buttonProminent);
    map.insert(QStringLiteral("buttonEnabled"), step.buttonEnabled);
    map.insert(QStringLiteral("titleBesideStatus"), step.titleBesideStatus);
    map.insert(QStringLiteral("waitingLine"), textOrNone(step.waitingLine));
    map.insert(QStringLiteral("showsTimeline"), step.showsTimeline);
    map.insert(QStringLiteral("showsAddButton"), step.showsAddButton);
    map.insert(QStringLiteral("showsExcludedLabel"), step.showsExcludedLabel);
    map.insert(QStringLiteral("staleLine"), textOrNone(step.staleLine));
    QVariantList notes;
    for (const auto& note : step.notes)
        notes.push_back(QVariantMap{{QStringLiteral("id"), qt::text(note.id)},
                                    {QStringLiteral("text"), qt::text(note.text)}});
    map.insert(QStringLiteral("notes"), notes);
    return map;
}

}  // namespace

void PrepareSignalPageModel::refreshICA() {
    const auto& state = page_->state();
    QVariantMap map;
    auto one = stepMap(pr::badStretchStepState(page_->badStretchesStep()));
    // The timeline's stretches as fractions of the searched range; the item lays them out with
    // the marks' rules at its own width.
    QVariantList stretches;
    double start = 0, duration = 0;
    if (state.badStretchScan) {
        start = state.badStretchScan->rangeStart;
        duration = state.badStretchScan->rangeDuration;
    }
    for (const auto& s : page_->badStretches())
        stretches.push_back(QVariantMap{{QStringLiteral("start"), s.start}, {QStringLiteral("duration"), s.duration}});
    one.insert(QStringLiteral("stretches"), stretches);
    one.insert(QStringLiteral("start"), start);
    one.insert(QStringLiteral("duration"), duration);
    map.insert(QStringLiteral("badStretches"), one);
    map.insert(QStringLiteral("fit"), stepMap(pr::runICAStepState(page_->runICAStep())));
    map.insert(QStringLiteral("searchProgress"),
               state.badStretchScanProgress
                   ? progressCardMap(*state.badStretchScanProgress, std::string("Finding bad stretches"),
                                     "CancelBadStretchesButton")
                   : QVariantMap());
    map.insert(QStringLiteral("searchError"),
               state.badStretchScanProgress ? QVariant() : textOrNone(state.badStretchScanError));
    map.insert(QStringLiteral("fitProgress"),
               state.icaProgress ? progressCardMap(*state.icaProgress, std::string("Fitting ICA"), "CancelICAButton")
                                 : QVariantMap());
    map.insert(QStringLiteral("fitError"), state.icaProgress ? QVariant() : textOrNone(state.icaError));
    map.insert(QStringLiteral("removalSummary"),
               state.icaDecomposition
                   ? QVariant(qt::text(pr::icaRemovalSummary(*state.icaDecomposition, state.icaRemoved)))
                   : QVariant());
    const auto removedLine = page_->savedRunRemovedLine();
    const auto run = removedLine ? page_->savedRun() : std::nullopt;
    map.insert(QStringLiteral("savedCard"),
               run ? QVariant(QVariantMap{{QStringLiteral("name"), qt::text(run->name)},
                                          {QStringLiteral("removedLine"), qt::text(*removedLine)}})
                   : QVariant());
    icaSection_ = map;
}

QVariantList PrepareSignalPageModel::badStretchMarks(double width) const {
    const auto& scan = page_->state().badStretchScan;
    QVariantList out;
    if (!scan) return out;
    for (const auto& m : pr::badStretchTimelineMarks(page_->badStretches(), scan->rangeStart, scan->rangeDuration, width))
        out.push_back(QVariantMap{{QStringLiteral("x"), m.x}, {QStringLiteral("width"), m.width}});
    return out;
}

void PrepareSignalPageModel::findBadStretches() {
    page_->findBadStretches();
    refresh();
}
void PrepareSignalPageModel::cancelBadStretchSearch() {
    page_->cancelBadStretchSearch();
    refresh();
}
void PrepareSignalPageModel::addBadStretchesToExcludedWindows() {
    page_->addBadStretchesToExcludedWindows();
    refresh();
}
void PrepareSignalPageModel::runICA() {
    page_->runICA();
    refresh();
}
void PrepareSignalPageModel::cancelICA() {
    page_->cancelICA();
    refresh();
}
