// The steps column's window, channel, filter and reference parts, the figures and the action bar
// of the wide Prepare Signal page (the bad-channel, review and ICA parts have files of their own).

#include "prepare/ui/PrepareSignalPageParts.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "kit/ui/QtConversions.h"
#include "prepare/PrepareWindowControls.h"
#include "prepare/ui/PrepareSignalPageModel.h"

namespace pr = nevo::prepare;
namespace qt = nevo::qt;
using nevo::prepare::views::textOrNone;

namespace {

// Name of the default QLocale in language_TERRITORY form, such as "en_US". It is read anew on each
// call, so a changed default takes effect the next time a text is made.
std::string locale() {
    return QLocale().name().toStdString();
}

// An action item as QML reads it; `key` names its place for performAction.
QVariantMap actionMap(const pr::PrepareActionItem& item, const QString& key) {
    QVariantMap map;
    map.insert(QStringLiteral("key"), key);
    map.insert(QStringLiteral("title"), qt::text(item.title));
    map.insert(QStringLiteral("detail"), qt::text(item.detail));
    map.insert(QStringLiteral("identifier"), qt::text(item.identifier));
    map.insert(QStringLiteral("systemImage"), qt::text(item.systemImage));
    map.insert(QStringLiteral("accessibilityLabel"), qt::text(item.accessibilityLabel));
    map.insert(QStringLiteral("enabled"), item.enabled);
    // The three named actions count as menus even with no children, so an empty one is still
    // marked as a menu and not as a plain button. Any other item becomes a menu by having
    // children.
    const bool isMenu = item.action == pr::PrepareAction::presetsMenu ||
                        item.action == pr::PrepareAction::exportMenu ||
                        item.action == pr::PrepareAction::moreMenu || !item.children.empty();
    map.insert(QStringLiteral("isMenu"), isMenu);
    QVariantList children;
    // Each child's key is its parent's key plus its position: child 0 of "bar/3" becomes
    // "bar/3/0". itemAt() walks the same positions back, so children must go out in the order the
    // core item holds them.
    for (std::size_t i = 0; i < item.children.size(); ++i)
        children.push_back(actionMap(item.children[i], key + QLatin1Char('/') + QString::number(i)));
    map.insert(QStringLiteral("children"), children);
    return map;
}

// The item at `key` ("bar/3/0", "more/1/2"), when there is one.
const pr::PrepareActionItem* itemAt(const std::vector<pr::PrepareActionItem>& items,
                                    const QStringList& path) {
    // Walks one level per path part: for {"3", "0"} it takes items[3], then child 0 of that item.
    // The result points into `items`, so the caller must keep that vector alive while using it. An
    // empty path gives null.
    const std::vector<pr::PrepareActionItem>* level = &items;
    const pr::PrepareActionItem* found = nullptr;
    for (const QString& part : path) {
        bool ok = false;
        const int index = part.toInt(&ok);
        // The key comes back from QML as text, so a part that is no number, is negative or lies
        // past the end of its level ends the walk with null. The sign is tested before the cast,
        // which would turn -1 into a huge index.
        if (!ok || index < 0 || static_cast<std::size_t>(index) >= level->size()) return nullptr;
        found = &(*level)[static_cast<std::size_t>(index)];
        level = &found->children;
    }
    return found;
}

}  // namespace

// ---- the window ----

PrepareWindowPart::PrepareWindowPart(PrepareSignalPageModel& page) : QObject(&page), page_(page) {}

// Declared CONSTANT, so QML bindings do not follow later changes: the recording's length has to
// stay the same for as long as this part is bound.
double PrepareWindowPart::recordingSeconds() const {
    return page_.page().state().recording.durationSeconds;
}
double PrepareWindowPart::windowStart() const {
    return page_.page().state().windowStart;
}
void PrepareWindowPart::setWindowStart(double start) {
    auto& state = page_.page().state();
    // NaN equals nothing, itself included, so the equality test alone would let it through to the
    // state. An unchanged value returns early, which spares a whole page refresh when a control
    // writes back what it was just given.
    if (!std::isfinite(start) || start == state.windowStart) return;
    // A negative start is moved to 0 rather than refused: -2.5 is stored as 0.
    state.windowStart = std::max(0.0, start);
    page_.refresh();
}
double PrepareWindowPart::windowDuration() const {
    return page_.page().state().windowDuration;
}
void PrepareWindowPart::setWindowDuration(double duration) {
    auto& state = page_.page().state();
    // Unlike a negative start, a zero or negative duration is dropped and the earlier one stays,
    // since there is no nearest usable length to move it to.
    if (!std::isfinite(duration) || duration <= 0 || duration == state.windowDuration) return;
    state.windowDuration = duration;
    page_.refresh();
}
QString PrepareWindowPart::windowSummary() const {
    return qt::text(pr::windowSummary(page_.page(), locale()));
}
QString PrepareWindowPart::loadButtonTitle() const {
    return qt::text(pr::loadButtonTitle(isLoading()));
}
bool PrepareWindowPart::isLoading() const {
    return page_.page().state().isLoading;
}
bool PrepareWindowPart::hasWindow() const {
    return !page_.page().state().rawTraces.empty();
}
QVariantMap PrepareWindowPart::loadProgress() const {
    const auto& state = page_.page().state();
    // The progress value is optional and may be absent while a load is already marked as running,
    // so both are tested before it is dereferenced. The empty map tells QML to show no card.
    if (!state.isLoading || !state.loadingProgress) return {};
    return PrepareSignalPageModel::progressCardMap(*state.loadingProgress, std::nullopt,
                                                   pr::windowTexts::cancelIdentifier);
}
void PrepareWindowPart::loadWindow() {
    page_.page().loadWindow();
    page_.refresh();
}
void PrepareWindowPart::cancelPreview() {
    page_.page().cancelPreview();
    page_.refresh();
}
void PrepareWindowPart::refresh() {
    const auto& state = page_.page().state();
    // Counts on the refresh that first sees loading over with traces present. wasLoading_ holds
    // the answer of the refresh before, so it is updated after this test; the other way round the
    // condition could not be true. Further refreshes while idle add nothing.
    if (wasLoading_ && !state.isLoading && !state.rawTraces.empty()) ++loadCount_;
    wasLoading_ = state.isLoading;
}

// ---- the channels ----

PrepareChannelsPart::PrepareChannelsPart(PrepareSignalPageModel& page) : QObject(&page), page_(page) {
    // Each entry pairs a role name that QML reads with the function that gets its value from a
    // row; the function after the list makes the row's key from the channel index. The index goes
    // out as qint64, the type toggleChannel() and chooseChannelMenuItem() take back.
    chips_ = new RecordList<ChannelRow>(
        {{"channelIndex", [](const ChannelRow& r) { return QVariant::fromValue<qint64>(r.chip.index); }},
         {"label", [](const ChannelRow& r) { return QVariant(qt::text(r.chip.label)); }},
         {"detail", [](const ChannelRow& r) { return textOrNone(r.chip.detail); }},
         {"isOn", [](const ChannelRow& r) { return QVariant(r.chip.isOn); }},
         {"isMarkedBad", [](const ChannelRow& r) { return QVariant(r.chip.isMarkedBad); }},
         {"isLoaded", [](const ChannelRow& r) { return QVariant(r.chip.isLoaded); }},
         {"identifier", [](const ChannelRow& r) { return QVariant(qt::text(r.chip.identifier)); }},
         {"spokenValue", [](const ChannelRow& r) { return textOrNone(r.chip.spokenValue); }},
         {"help", [](const ChannelRow& r) { return QVariant(qt::text(r.chip.help)); }},
         {"menuTitle",
          [](const ChannelRow& r) {
              // A chip without a menu item gives an invalid QVariant, which QML sees as undefined,
              // so "no menu" can be told apart from an empty title.
              return r.chip.menuItem ? QVariant(qt::text(pr::channelMenuItemTitle(*r.chip.menuItem)))
                                     : QVariant();
          }}},
        [](const ChannelRow& r) { return QString::number(r.chip.index); }, this);
}

QString PrepareChannelsPart::channelCountText() const {
    return qt::text(list_.countText);
}
QString PrepareChannelsPart::channelCountSpoken() const {
    return qt::text(list_.countSpoken);
}
QString PrepareChannelsPart::channelInfo() const {
    return qt::text(list_.info);
}
QVariant PrepareChannelsPart::noChannelsNote() const {
    return textOrNone(list_.noChannelsNote);
}
QVariant PrepareChannelsPart::nonVoltageNote() const {
    return textOrNone(list_.nonVoltageNote);
}

void PrepareChannelsPart::selectAllChannels() {
    pr::selectAllChannels(page_.page());
    page_.refresh();
}
void PrepareChannelsPart::clearChannelSelection() {
    pr::clearChannelSelection(page_.page());
    page_.refresh();
}
// `shownOn` is what the chip displayed when it was pressed. It is passed on so that the core can
// act on what the user saw.
void PrepareChannelsPart::toggleChannel(qint64 index, bool shownOn) {
    pr::toggleChannelChip(page_.page(), index, shownOn);
    page_.refresh();
}
void PrepareChannelsPart::chooseChannelMenuItem(qint64 index) {
    // The menu item is looked up in the list of the last refresh, so the action performed is the
    // one whose title the chip was showing. An index with no chip, or a chip with no menu item,
    // does nothing beyond the refresh.
    for (const auto& chip : list_.chips)
        if (chip.index == index && chip.menuItem)
            pr::chooseChannelMenuItem(page_.page(), index, *chip.menuItem);
    // Stays outside the loop: the page refresh reaches refresh() below, which may replace list_,
    // the very list being walked.
    page_.refresh();
}

void PrepareChannelsPart::refresh() {
    auto list = pr::channelList(page_.page());
    // The grid's width measures every chip's texts: only when the chips changed.
    if (!(list == list_)) {
        // `list` is moved from here, so the width and the rows below are made from list_.
        list_ = std::move(list);
        gridColumnWidth_ = list_.gridColumnWidth(nevo::prepare::views::pageTextMeasurer());
    }
    std::vector<ChannelRow> rows;
    rows.reserve(list_.chips.size());
    for (const auto& chip : list_.chips) rows.push_back({chip});
    chips_->setRows(rows);
}

// ---- detrend and filters ----

PrepareFiltersPart::PrepareFiltersPart(PrepareSignalPageModel& page) : QObject(&page), page_(page) {}

// The property is CONSTANT, so QML does not ask again after a change. section_ must have been
// filled by a refresh() before the view binds, and the choices must stay the same afterwards.
QStringList PrepareFiltersPart::detrendChoices() const {
    QStringList out;
    for (const auto& c : section_.detrendChoices) out << qt::text(c.title);
    return out;
}
// The enum value itself serves as the picker's index, here and in the cast back in
// setDetrendIndex(). This holds while the enumerators count up from 0 in the order of
// detrendChoices; reordering one without the other would select the wrong method.
int PrepareFiltersPart::detrendIndex() const {
    return static_cast<int>(page_.page().state().detrendMethod);
}
void PrepareFiltersPart::setDetrendIndex(int index) {
    // The range check keeps the cast below from making a method that has no choice. It also
    // catches -1, which a QML combo box reports when nothing is selected.
    if (index < 0 || index >= static_cast<int>(section_.detrendChoices.size()) || index == detrendIndex())
        return;
    page_.page().state().detrendMethod = static_cast<nevo::DetrendMethod>(index);
    page_.refresh();
}
bool PrepareFiltersPart::highPassOn() const {
    return page_.page().state().highPassEnabled;
}
void PrepareFiltersPart::setHighPassOn(bool on) {
    if (on == highPassOn()) return;
    page_.page().state().highPassEnabled = on;
    page_.refresh();
}
double PrepareFiltersPart::highPassCutoff() const {
    return page_.page().state().highPassCutoff;
}
void PrepareFiltersPart::setHighPassCutoff(double cutoff) {
    // Just finiteness is checked here; the cutoff's sign and size go to the state as given.
    if (!std::isfinite(cutoff) || cutoff == highPassCutoff()) return;
    page_.page().state().highPassCutoff = cutoff;
    page_.refresh();
}
QStringList PrepareFiltersPart::notchChoices() const {
    QStringList out;
    for (const auto& c : section_.notchChoices) out << qt::text(c.title);
    return out;
}
int PrepareFiltersPart::notchIndex() const {
    // The state holds the notch as a frequency, not as a position, so the index comes from the
    // choice the section flags as chosen. With none flagged, the first choice is reported.
    for (std::size_t i = 0; i < section_.notchChoices.size(); ++i)
        if (section_.notchChoices[i].isChosen) return static_cast<int>(i);
    return 0;
}
void PrepareFiltersPart::setNotchIndex(int index) {
    if (index < 0 || index >= static_cast<int>(section_.notchChoices.size()) || index == notchIndex()) return;
    // Turns the position back into the state's value. section_ still flags the old choice at this
    // point; notchIndex() gives the new one after the page refresh has rebuilt the section.
    page_.page().state().notchHz = pr::notchOfChoice(static_cast<std::size_t>(index));
    page_.refresh();
}
QStringList PrepareFiltersPart::filtersHeadingNotes() const {
    QStringList out;
    for (const auto& note : section_.headingNotes) out << qt::text(note.text);
    return out;
}
void PrepareFiltersPart::previewFilters() {
    page_.page().previewDetrendHighPass();
    page_.refresh();
}
void PrepareFiltersPart::refresh() {
    // section_ is derived from the core state, which is why the setters write to the state and
    // then refresh instead of editing section_: an edit there would be overwritten on the next
    // refresh.
    section_ = pr::filtersSection(page_.page().state());
}

// ---- re-reference ----

PrepareReferencePart::PrepareReferencePart(PrepareSignalPageModel& page) : QObject(&page), page_(page) {
    chips_ = new RecordList<pr::ReferenceChip>(
        {{"channelIndex", [](const pr::ReferenceChip& c) { return QVariant::fromValue<qint64>(c.index); }},
         {"label", [](const pr::ReferenceChip& c) { return QVariant(qt::text(c.label)); }},
         {"isOn", [](const pr::ReferenceChip& c) { return QVariant(c.isOn); }},
         {"identifier", [](const pr::ReferenceChip& c) { return QVariant(qt::text(c.identifier)); }}},
        [](const pr::ReferenceChip& c) { return QString::number(c.index); }, this);
}

QStringList PrepareReferencePart::referenceChoices() const {
    QStringList out;
    for (const auto& c : section_.methodChoices) out << qt::text(c.title);
    return out;
}
int PrepareReferencePart::referenceIndex() const {
    // Same agreement as for detrend: the enumerators must be numbered from 0 in the order of
    // methodChoices, because the setter casts the picker's index straight back.
    return static_cast<int>(page_.page().state().referenceMethod);
}
void PrepareReferencePart::setReferenceIndex(int index) {
    if (index < 0 || index >= static_cast<int>(section_.methodChoices.size()) || index == referenceIndex())
        return;
    page_.page().state().referenceMethod = static_cast<nevo::PreprocessingReferenceMethod>(index);
    page_.refresh();
}
QVariant PrepareReferencePart::referenceEmptyText() const {
    return textOrNone(section_.emptyText);
}
void PrepareReferencePart::toggleReferenceChannel(qint64 index, bool shownOn) {
    // The new value is the opposite of what the chip showed, not of what the state holds now. Two
    // presses on the same drawn chip, both with shownOn true, therefore both switch the channel
    // off instead of cancelling out.
    page_.page().setReferenceChannel(index, !shownOn);
    page_.refresh();
}
void PrepareReferencePart::previewReference() {
    page_.page().previewReference();
    page_.refresh();
}
void PrepareReferencePart::refresh() {
    section_ = pr::referenceSection(page_.page().state());
    // Must follow the line above, since the chips are taken from the section just read.
    chips_->setRows(section_.chips);
}

// ---- the figures ----

PrepareFiguresPart::PrepareFiguresPart(PrepareSignalPageModel& page) : QObject(&page), page_(page) {}

void PrepareFiguresPart::refresh(bool force) {
    const auto& state = page_.page().state();
    const auto& size = page_.layout().size;
    // Making the figures again is skipped while both the trace revision and the size are those
    // last drawn. shownRevision_ starts out empty and an empty optional equals no number, so the
    // first call draws even at revision 0. `force` is for changes that neither value shows, such
    // as a pick in the spectrum's menus.
    if (!force && shownRevision_ == state.traceRevision && size_ == size) return;
    shownRevision_ = state.traceRevision;
    size_ = size;
    auto traces = pr::traceFigure(state, size.width, size.height);
    // The note and the label are read before `traces` is moved into the figure; afterwards its
    // content could no longer be relied on.
    traceNote_ = qt::text(traces.figureNote());
    const QString tracesLabel = qt::text(traces.accessibilityLabel());
    traceFigure_ = chartFigureOf(std::move(traces), qt::text(pr::kTraceCardTitle), tracesLabel);
    // The user's channel and range go in each time the card is made, so they carry over to a new
    // preview or size.
    auto card = pr::spectrumCard(state, size.width, size.height, spectrumChannel_, wholeRange_);
    spectrumNote_ = qt::text(card.figureNote());
    spectrumNotes_ = qt::text(card.notesText());
    if (auto figure = card.figure()) {
        const QString label = qt::text(figure->accessibilityLabel());
        spectrumFigure_ = chartFigureOf(std::move(*figure), qt::text(pr::kPSDCardTitle), label);
    } else {
        // Without this reset, a card that has no figure would leave the spectrum of the earlier
        // preview on show.
        spectrumFigure_ = ChartFigure();
    }
    // Moved last, because the notes and the figure above are read from `card`. The menu getters
    // below read the kept copy.
    spectrumCard_ = std::move(card);
}

bool PrepareFiguresPart::hasPreview() const {
    return page_.page().state().preview.has_value();
}
QVariantList PrepareFiguresPart::spectrumChannels() const {
    QVariantList out;
    // No card exists until the first refresh, so its presence is tested before it is asked
    // anything. An empty list stands for "no menu" in both cases.
    if (!spectrumCard_ || !spectrumCard_->showsChannelMenu()) return out;
    for (const auto& item : spectrumCard_->channelMenuItems()) {
        QVariantMap map;
        map.insert(QStringLiteral("id"), qt::text(item.id));
        map.insert(QStringLiteral("title"), qt::text(item.title));
        map.insert(QStringLiteral("isChecked"), item.isChecked);
        out.push_back(map);
    }
    return out;
}
QString PrepareFiguresPart::spectrumChannelValue() const {
    return spectrumCard_ && spectrumCard_->showsChannelMenu() ? qt::text(spectrumCard_->channelMenuValue())
                                                              : QString();
}
QString PrepareFiguresPart::spectrumChannelLabel() const {
    return spectrumCard_ && spectrumCard_->showsChannelMenu()
               ? qt::text(spectrumCard_->channelMenuAccessibilityLabel())
               : QString();
}
QStringList PrepareFiguresPart::spectrumRanges() const {
    if (!spectrumCard_ || !spectrumCard_->showsRangeMenu()) return {};
    // The order carries meaning: position 0 is the text for `false` and position 1 the text for
    // `true`, matching spectrumShowsWholeRange.
    return {qt::text(spectrumCard_->rangeChoiceText(false)), qt::text(spectrumCard_->rangeChoiceText(true))};
}
void PrepareFiguresPart::setSpectrumShowsWholeRange(bool whole) {
    if (whole == wholeRange_) return;
    wholeRange_ = whole;
    // The range belongs to this part and not to the core state, so the part redraws itself and
    // skips the page refresh. The call has to be forced, as revision and size are unchanged, and
    // notify() has to follow it so that QML hears of the new figures.
    refresh(true);
    notify();
}
void PrepareFiguresPart::chooseSpectrumChannel(const QString& id) {
    // The id is one handed out by spectrumChannels(). There is no test for an unchanged pick, so
    // choosing the same channel again makes the figures again.
    spectrumChannel_ = qt::stdText(id);
    refresh(true);
    notify();
}

// ---- the action bar ----

PrepareActionsPart::PrepareActionsPart(PrepareSignalPageModel& page) : QObject(&page), page_(page) {}

// Built from the core page on each call and kept nowhere, which is why this part has no refresh()
// of its own.
std::vector<pr::PrepareActionItem> PrepareActionsPart::barItems() const {
    return pr::actionBarControls(page_.page());
}
std::vector<pr::PrepareActionItem> PrepareActionsPart::moreItems() const {
    return pr::moreActionsSections(page_.page());
}
QVariantList PrepareActionsPart::actionBarItems() const {
    QVariantList out;
    const auto items = barItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        out.push_back(actionMap(items[i], QStringLiteral("bar/") + QString::number(i)));
    return out;
}
QVariantList PrepareActionsPart::moreActionsSections() const {
    QVariantList out;
    const auto items = moreItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        out.push_back(actionMap(items[i], QStringLiteral("more/") + QString::number(i)));
    return out;
}
// Splits a key such as "bar/3/0" into its source, "bar", and the positions "3" and "0", then looks
// these up in a freshly built list of that source. A key that leads to no item performs nothing.
void PrepareActionsPart::performAction(const QString& key) {
    QStringList path = key.split(QLatin1Char('/'));
    if (path.isEmpty()) return;
    const QString source = path.takeFirst();
    // An empty key also ends here: splitting an empty string gives one empty part, not an empty
    // list.
    if (source != QLatin1String("bar") && source != QLatin1String("more")) return;
    // Held in a local because `item` points into it; passing the call's result straight to
    // itemAt() would leave the pointer dangling before perform() runs.
    const auto items = source == QLatin1String("bar") ? barItems() : moreItems();
    if (const auto* item = itemAt(items, path)) pr::perform(page_.page(), *item);
    page_.refresh();
}
QString PrepareActionsPart::saveTitle() const {
    return qt::text(pr::saveButtonTitle(page_.page()));
}
bool PrepareActionsPart::runActionsEnabled() const {
    return pr::runActionsEnabled(page_.page());
}
bool PrepareActionsPart::asksPresetName() const {
    return page_.page().state().asksPresetName;
}
QString PrepareActionsPart::presetNameDraft() const {
    return qt::text(page_.page().state().presetNameDraft);
}
void PrepareActionsPart::setPresetNameDraft(const QString& draft) {
    // Stops the text field's own write-back of the draft from starting another page refresh.
    if (draft == presetNameDraft()) return;
    page_.page().state().presetNameDraft = qt::stdText(draft);
    page_.refresh();
}
QString PrepareActionsPart::presetNotice() const {
    return qt::text(page_.page().state().presetNotice);
}
bool PrepareActionsPart::savePreset(const QString& name) {
    const bool saved = page_.page().savePreset(qt::stdText(name));
    // The prompt is closed just on success. On failure this method leaves it as it is, and the
    // returned false lets the view react. The refresh comes before the return, so the page is up
    // to date by the time the caller gets its answer.
    if (saved) page_.page().state().asksPresetName = false;
    page_.refresh();
    return saved;
}
void PrepareActionsPart::cancelPresetName() {
    // Clears the flag alone; the text typed so far stays in presetNameDraft.
    page_.page().state().asksPresetName = false;
    page_.refresh();
}

#include "moc_PrepareSignalPageParts.cpp"
