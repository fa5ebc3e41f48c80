/*
 * Turns a module page's plain data into the values QML binds to, leaving the layout and title-slot
 * rules to nevo::analysispages functions. setPage() stores a copy of the page, and the getters
 * work out their answers from that copy and the frame's own state on each read. The two row lists
 * are the exception and are refilled explicitly. Changes to width, section, presentation or place
 * are dropped when they alter nothing; otherwise the new value is stored first and then announced
 * through changeNotices_, directly or by way of relayout().
 */
#include "analysispages/ui/AnalysisFrameModel.h"

#include <QUrl>
#include <QVariantMap>

#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
using nevo::qt::text;

// Both lists are children of this object and are deleted with it. The relayout() in the body fills
// sections_ from the default page at width 0, so the list matches the getters before the first
// setPage().
AnalysisFrameModel::AnalysisFrameModel(QObject* parent)
    : QObject(parent),
      sections_(new RecordList<ap::PageControlEntry>(
          {{"page", [](const ap::PageControlEntry& e) { return QVariant(e.page); }},
           {"title", [](const ap::PageControlEntry& e) { return QVariant(text(e.title)); }},
           {"identifier", [](const ap::PageControlEntry& e) { return QVariant(text(e.identifier)); }},
           {"isEnabled", [](const ap::PageControlEntry& e) { return QVariant(e.isEnabled); }},
           {"isOn", [](const ap::PageControlEntry& e) { return QVariant(e.isOn); }},
           {"showsDivider", [](const ap::PageControlEntry& e) { return QVariant(e.showsDivider); }}},
          [](const ap::PageControlEntry& e) { return text(e.identifier); }, this)),
      notices_(new RecordList<ap::PageNotice>(
          {{"text", [](const ap::PageNotice& n) { return QVariant(text(n.text)); }},
           {"identifier", [](const ap::PageNotice& n) { return QVariant(text(n.identifier)); }}},
          [](const ap::PageNotice& n) { return text(n.text); }, this)) {
    relayout();
}

// page_ is replaced first because the steps after it read from it. Notices are set here and not in
// relayout(), as they depend on the page alone. The emitChanged() inside relayout() also announces
// the title, status and status line.
void AnalysisFrameModel::setPage(const AnalysisFramePage& page) {
    page_ = page;
    notices_->setRows(page_.notices);
    relayout();
}

QString AnalysisFrameModel::title() const {
    return text(page_.title);
}
QString AnalysisFrameModel::systemImage() const {
    return text(page_.systemImage);
}
QString AnalysisFrameModel::subtitle() const {
    return text(page_.subtitle);
}
QString AnalysisFrameModel::resultsNote() const {
    return text(page_.resultsNote);
}
QString AnalysisFrameModel::statusKind() const {
    return text(toRaw(page_.status.kind));
}
QString AnalysisFrameModel::computingTitle() const {
    return text(page_.status.title);
}
QString AnalysisFrameModel::computingPhase() const {
    return text(page_.status.phase);
}
// Without a progress value the bar reads 0, the same as work that has just begun; hasProgress()
// tells the two apart.
double AnalysisFrameModel::progress() const {
    return ap::clampedProgress(page_.status.progress.value_or(0));
}
QString AnalysisFrameModel::progressText() const {
    return page_.status.progress ? text(ap::recomputeProgressText(*page_.status.progress)) : QString();
}
QString AnalysisFrameModel::recomputeMessage() const {
    return text(page_.status.message);
}

QString AnalysisFrameModel::accessory() const {
    switch (ap::statusAccessory(page_.status)) {
        case ap::StatusAccessory::spinnerAndCancel:
            return QStringLiteral("spinnerAndCancel");
        case ap::StatusAccessory::recomputeButton:
            return QStringLiteral("recomputeButton");
        case ap::StatusAccessory::upToDateChip:
            return QStringLiteral("upToDateChip");
        case ap::StatusAccessory::none:
            break;
    }
    return QStringLiteral("none");
}

QString AnalysisFrameModel::banner() const {
    switch (ap::statusBanner(page_.status)) {
        case ap::StatusBanner::progressPanel:
            return QStringLiteral("progressPanel");
        case ap::StatusBanner::recomputePrompt:
            return QStringLiteral("recomputePrompt");
        case ap::StatusBanner::none:
            break;
    }
    return QStringLiteral("none");
}

// A resize within the same layout still runs relayout(), because width itself is notified through
// layoutChanged. The stored choices are untouched, so going from wide to narrow and back finds the
// earlier wide choice again.
void AnalysisFrameModel::setWidth(double width) {
    if (width == width_) return;
    width_ = width;
    relayout();
}

QString AnalysisFrameModel::chosenWideSection() const {
    return text(toRaw(widePage_));
}

// A name that doesn't parse is ignored. The page's flags are not consulted here:
// displayedWidePage() applies them on each read, so the stored choice stays as the user made it.
void AnalysisFrameModel::chooseWideSection(const QString& raw) {
    const auto page = nevo::enums::parse<ap::AnalysisResultsPage>(raw.toStdString());
    if (!page || *page == widePage_) return;
    widePage_ = *page;
    relayout();
}

QString AnalysisFrameModel::chosenNarrowSection() const {
    return narrowPage_ ? text(toRaw(*narrowPage_)) : QString();
}

// narrowPage_ is empty until the first choice, so that one is taken even when it names the section
// already displayed by default.
void AnalysisFrameModel::chooseNarrowSection(const QString& raw) {
    const auto page = nevo::enums::parse<ap::AnalysisNarrowPage>(raw.toStdString());
    if (!page || (narrowPage_ && *page == *narrowPage_)) return;
    narrowPage_ = *page;
    relayout();
}

// The number is checked before the cast, so a value out of range, such as -1, does nothing. The
// upper bounds name the last accepted enumerators; one added after them must be let in here too.
void AnalysisFrameModel::chooseSection(int page) {
    if (isWide()) {
        if (page < 0 || page > static_cast<int>(ap::AnalysisResultsPage::parameters)) return;
        chooseWideSection(text(toRaw(static_cast<ap::AnalysisResultsPage>(page))));
    } else {
        if (page < 0 || page > static_cast<int>(ap::AnalysisNarrowPage::tables)) return;
        chooseNarrowSection(text(toRaw(static_cast<ap::AnalysisNarrowPage>(page))));
    }
}

QString AnalysisFrameModel::displayedSection() const {
    if (isWide()) return text(toRaw(ap::displayedWidePage(widePage_, page_.flags)));
    return text(toRaw(ap::displayedNarrowPage(narrowPage_, page_.flags)));
}

// Built from the displayed section, not the chosen one, and from the status as well, so a status
// change can alter the blocks while the section stays the same.
QStringList AnalysisFrameModel::blocks() const {
    const std::vector<ap::FrameBlock> blocks =
        isWide()
            ? ap::resultsArea(ap::displayedWidePage(widePage_, page_.flags), page_.status, page_.flags)
            : ap::narrowSection(ap::displayedNarrowPage(narrowPage_, page_.flags), page_.status, page_.flags);
    QStringList out;
    for (const ap::FrameBlock block : blocks) out.append(text(toRaw(block)));
    return out;
}

// The rows go in before the notification, so a handler of layoutChanged finds sections_ already
// matching the new state.
void AnalysisFrameModel::relayout() {
    sections_->setRows(
        isWide() ? ap::wideSectionEntries(page_.flags, ap::displayedWidePage(widePage_, page_.flags))
                 : ap::narrowSectionEntries(page_.flags, ap::displayedNarrowPage(narrowPage_, page_.flags)));
    changeNotices_.emitChanged();
}

QStringList AnalysisFrameModel::statusMessages() const {
    return nevo::qt::textList(page_.statusLine.messages);
}

QVariant AnalysisFrameModel::artifact() const {
    if (!page_.statusLine.artifact) return {};
    return QVariantMap{
        {QStringLiteral("title"), text(page_.statusLine.artifact->title)},
        {QStringLiteral("url"), QUrl::fromLocalFile(nevo::qt::pathText(page_.statusLine.artifact->url))}};
}

QString AnalysisFrameModel::artifactFileName() const {
    return text(page_.statusLine.fileName);
}

QString AnalysisFrameModel::shareLabel() const {
    return page_.statusLine.artifact ? text(ap::shareLabel(*page_.statusLine.artifact)) : QString();
}

QString AnalysisFrameModel::shareIdentifier() const {
    return text(page_.shareIdentifier);
}

void AnalysisFrameModel::setPresentation(const QString& presentation) {
    if (presentation == presentation_) return;
    presentation_ = presentation;
    changeNotices_.emitChanged();
}

// Worked out afresh from presentation_ and place_ on each call, so hasBack(), backTitle(),
// hasClose() and closesTab() agree with one another.
ap::TitleRowSlots AnalysisFrameModel::titleSlots() const {
    // A page tab closes its tab; beside the traces the inspector's column goes back to its list.
    if (presentation_ == QLatin1String("inspector"))
        return ap::titleRowSlots(false, ap::NavigationPlace::pushed, std::string("Analysis"), false);
    // A sheet or a pushed page is presented: a pushed place goes back, a root or lone one closes.
    if (presentation_ == QLatin1String("sheet") || presentation_ == QLatin1String("pushed"))
        return ap::titleRowSlots(true, place_, std::nullopt, false);
    // Any presentation text not matched above ends here, the initial "tab" included, and place_
    // plays no part.
    return ap::titleRowSlots(false, std::nullopt, std::nullopt, true);
}

QString AnalysisFrameModel::place() const {
    if (!place_) return {};
    switch (*place_) {
        case ap::NavigationPlace::root:
            return QStringLiteral("root");
        case ap::NavigationPlace::pushed:
            return QStringLiteral("pushed");
        case ap::NavigationPlace::standalone:
            break;
    }
    return QStringLiteral("standalone");
}

// Text matching none of the three names, the empty string included, clears the place, after which
// placeFallbackElapsed() can take effect again. A report that comes after the fallback still wins:
// "pushed" replaces standalone.
void AnalysisFrameModel::setPlace(const QString& place) {
    std::optional<ap::NavigationPlace> parsed;
    if (place == QLatin1String("root")) parsed = ap::NavigationPlace::root;
    if (place == QLatin1String("pushed")) parsed = ap::NavigationPlace::pushed;
    if (place == QLatin1String("standalone")) parsed = ap::NavigationPlace::standalone;
    if (parsed == place_) return;
    place_ = parsed;
    changeNotices_.emitChanged();
}

void AnalysisFrameModel::placeFallbackElapsed() {
    if (place_) return;
    place_ = ap::NavigationPlace::standalone;
    changeNotices_.emitChanged();
}

QString AnalysisFrameModel::backTitle() const {
    return text(titleSlots().backTitle);
}

// This text and the ones below are constants independent of the page, so their properties need no
// notify signal.
QString AnalysisFrameModel::upToDateText() const {
    return text(ap::kUpToDateChip);
}
QString AnalysisFrameModel::computingInfoNote() const {
    return text(ap::kComputingInfoNote);
}
QString AnalysisFrameModel::noResultTitle() const {
    return text(ap::kNoResultTitle);
}
QString AnalysisFrameModel::noResultText() const {
    return text(ap::kNoResultText);
}

#include "moc_AnalysisFrameModel.cpp"
