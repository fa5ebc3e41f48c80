/*
 * Turns a recording, its saved windows and a range choice into the properties, chip rows and fact
 * rows that a QML range editor shows. Each changed input ends in rebuild(), which derives view_
 * through ep::researchScopeEditorView, refills the two row lists and then sends the change
 * notices; the getters mostly convert parts of view_ and choice_ to Qt types. The edit methods
 * copy choice_, change the copy and pass it to write(), which hands it to the writer or, without
 * one, stores it and rebuilds. A rebuild never alters choice_, so view_ follows the choice and not
 * the other way round.
 */
#include "exportpanels/ui/ResearchScopeEditorModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QVariantMap>

#include "base/EnumTable.h"
#include "exportpanels/ResearchScopeChoices.h"
#include "kit/ui/QtConversions.h"

namespace ep = nevo::exportpanels;
namespace qt = nevo::qt;

namespace {

// Text widths in the system font, in points (the kit's sizes are device-independent pixels).
double measureText(std::string_view text, const nevo::kit::Font& font) {
    // The cast gives null when there is no application object or only a core one; the default font
    // and 96 dpi then stand in for the system font and the primary screen.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    QFont qfont = gui ? QGuiApplication::font() : QFont();
    double dpi = 96;
    if (gui)
        if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchY();
    // Pixels become points through the screen's density: size 12 at 96 dpi is 12 * 72 / 96 = 9
    // points, and at 72 dpi it stays 12.
    qfont.setPointSizeF(font.size * 72 / dpi);
    // The kit's weight number is passed on unconverted, so its scale has to match QFont::Weight.
    qfont.setWeight(static_cast<QFont::Weight>(static_cast<int>(font.weight)));
    return QFontMetricsF(qfont).horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string locale() {
    return QLocale().name().toStdString();
}

// QML compares these strings, so they must stay in step with the values listed at the card
// property. The switch has no default, which lets a compiler warn when a new enumerator lacks a
// name.
std::string_view cardName(ep::ScopeKindCard card) {
    switch (card) {
        case ep::ScopeKindCard::none:
            return "none";
        case ep::ScopeKindCard::facts:
            return "facts";
        case ep::ScopeKindCard::customSegment:
            return "customSegment";
        case ep::ScopeKindCard::noSavedWindows:
            return "noSavedWindows";
        case ep::ScopeKindCard::savedWindow:
            return "savedWindow";
        case ep::ScopeKindCard::fullRecording:
            return "fullRecording";
    }
    return "none";
}

}  // namespace

ResearchScopeEditorModel::ResearchScopeEditorModel(QObject* parent)
    : QObject(parent), facts_(FactList::make(this)) {
    // The quoted names are the roles QML delegates read. The last function identifies a row by its
    // channel index, because EDF labels need not be unique within a recording.
    chips_ = new RecordList<ResearchScopeChipRow>(
        {{"channelIndex", [](const ResearchScopeChipRow& r) { return QVariant(r.channelIndex); }},
         {"label", [](const ResearchScopeChipRow& r) { return QVariant(r.label); }},
         {"isOn", [](const ResearchScopeChipRow& r) { return QVariant(r.isOn); }},
         {"identifier", [](const ResearchScopeChipRow& r) { return QVariant(r.identifier); }}},
        [](const ResearchScopeChipRow& r) { return QString::number(r.channelIndex); }, this);
}

ResearchScopeEditorModel::~ResearchScopeEditorModel() = default;

// Rebuilds without comparing, unlike the narrower setters below. choice_ is left alone, so a
// choice set before the first source is kept and shows as soon as the recording arrives.
void ResearchScopeEditorModel::setSource(nevo::Recording recording,
                                         std::optional<nevo::ExportWindowContext> viewerContext,
                                         std::vector<nevo::SavedResearchWindow> savedWindows,
                                         ep::ResearchScopeEditorSetup setup) {
    recording_ = std::move(recording);
    viewerContext_ = std::move(viewerContext);
    savedWindows_ = std::move(savedWindows);
    setup_ = std::move(setup);
    rebuild();
}

void ResearchScopeEditorModel::setSavedWindows(std::vector<nevo::SavedResearchWindow> savedWindows) {
    if (savedWindows == savedWindows_) return;
    savedWindows_ = std::move(savedWindows);
    rebuild();
}

// Replaces one field of the setup. A later setSource overwrites the whole setup, this field
// included, so the caller must then pass the available channels in it again.
void ResearchScopeEditorModel::setAvailableChannels(std::optional<std::set<std::int64_t>> available) {
    if (available == setup_.availableChannelIndexes) return;
    setup_.availableChannelIndexes = std::move(available);
    rebuild();
}

// The prefix is kept outside the setup and so outlasts setSource; the rebuild is needed because
// each chip row stores its finished identifier.
void ResearchScopeEditorModel::setChipIdentifierPrefix(std::string prefix) {
    if (prefix == chipPrefix_) return;
    chipPrefix_ = std::move(prefix);
    rebuild();
}

void ResearchScopeEditorModel::setChoice(const Choice& choice) {
    // The shortcut holds only once there is a recording; before that even an equal choice goes
    // through the empty branch of rebuild().
    if (choice == choice_ && recording_) return;
    choice_ = choice;
    rebuild();
}

void ResearchScopeEditorModel::rebuild() {
    // Reached only before the first setSource, since nothing resets recording_ afterwards. The
    // notices still go out so that bindings read the empty values.
    if (!recording_) {
        view_ = {};
        channelLabels_.clear();
        chips_->setRows({});
        facts_->setRows({});
        notices_.emitChanged();
        return;
    }
    // A null pointer tells the view builder that there is no viewer window.
    view_ = ep::researchScopeEditorView(*recording_, viewerContext_ ? &*viewerContext_ : nullptr,
                                        savedWindows_, choice_, setup_, locale());
    std::vector<ResearchScopeChipRow> rows;
    QStringList labels;
    for (const nevo::EDFChannel& channel : view_.offeredChannels) {
        // Only offered channels get a chip. A chosen channel that is not offered has no row here,
        // yet it stays in choice_.
        rows.push_back({channel.index, qt::text(channel.label),
                        choice_.channelIndexes.contains(channel.index),
                        qt::text(ep::channelChipIdentifier(chipPrefix_, channel.index))});
        labels.append(qt::text(channel.label));
    }
    channelLabels_ = labels;
    chips_->setRows(rows);
    // The full-recording card goes on with its estimate note; every other card ends with its
    // last fact.
    facts_->setRows(FactList::rows(view_.panelFacts));
    // The notices come last: a binding that reads back during the signal must find view_, the
    // labels and both lists already in agreement.
    notices_.emitChanged();
}

// With a writer, choice_ stays as it was until the caller answers, so the editor goes on showing
// the old choice if the caller declines the edit. Writing an unchanged choice stops here, which
// also keeps controls that echo their value from looping.
void ResearchScopeEditorModel::write(Choice next) {
    if (next == choice_) return;
    if (write_) {
        write_(next);  // the caller answers with setChoice
        return;
    }
    choice_ = std::move(next);
    rebuild();
}

QString ResearchScopeEditorModel::rangeTitle() const {
    return qt::text(view_.rangeTitle);
}

QString ResearchScopeEditorModel::kind() const {
    return qt::text(nevo::enums::toRaw(choice_.kind));
}

// Builds a fresh list on each read. The kind entry is the same raw text that chooseKind parses, so
// QML can pass it back unchanged.
QVariantList ResearchScopeEditorModel::tiles() const {
    QVariantList out;
    for (const ep::KindTile& tile : view_.tiles) {
        QVariantMap row;
        row[QStringLiteral("kind")] = qt::text(nevo::enums::toRaw(tile.kind));
        row[QStringLiteral("title")] = qt::text(tile.title);
        row[QStringLiteral("detail")] = qt::text(tile.detail);
        row[QStringLiteral("isSelected")] = tile.isSelected;
        row[QStringLiteral("identifier")] = qt::text(tile.identifier);
        out.append(row);
    }
    return out;
}

QString ResearchScopeEditorModel::kindGridValue() const {
    return qt::text(view_.kindGridValue);
}

double ResearchScopeEditorModel::durationSeconds() const {
    return recording_ ? recording_->durationSeconds : 0;
}

// NaN marks a missing strip range, since 0 is a real position in a recording; QML should ask
// hasStripRange first, as comparisons with NaN are false.
double ResearchScopeEditorModel::stripStart() const {
    return view_.stripRange ? view_.stripRange->first : qQNaN();
}

double ResearchScopeEditorModel::stripEnd() const {
    return view_.stripRange ? view_.stripRange->second : qQNaN();
}

QString ResearchScopeEditorModel::card() const {
    return qt::text(cardName(view_.card));
}

// The id entry is the text form that chooseSavedWindow parses back into a UUID.
QVariantList ResearchScopeEditorModel::savedWindows() const {
    QVariantList out;
    for (const ep::SavedWindowItem& item : view_.savedWindows) {
        QVariantMap row;
        row[QStringLiteral("id")] = qt::idText(item.id);
        row[QStringLiteral("text")] = qt::text(item.text);
        row[QStringLiteral("isChosen")] = item.isChosen;
        row[QStringLiteral("identifier")] = qt::text(item.identifier);
        out.append(row);
    }
    return out;
}

QString ResearchScopeEditorModel::savedWindowSummary() const {
    return qt::text(view_.savedWindowSummary);
}

QVariant ResearchScopeEditorModel::estimateText() const {
    return qt::optionalText(view_.estimateText);
}

QString ResearchScopeEditorModel::noSavedWindowsText() const {
    return qt::text(ep::texts::noSavedWindows);
}

// The same list object serves for the model's whole life, which is why the property is constant;
// rebuild() replaces its rows.
QObject* ResearchScopeEditorModel::channels() const {
    return chips_;
}

QString ResearchScopeEditorModel::channelSummary() const {
    return qt::text(ep::channelGridSummary(choice_.channelIndexes, view_.offeredChannels));
}

QString ResearchScopeEditorModel::channelAccessibilityValue() const {
    return qt::text(ep::channelGridAccessibilityValue(choice_.channelIndexes));
}

bool ResearchScopeEditorModel::chipAreaScrolls() const {
    return ep::chipAreaLayout(view_.offeredChannels.size(), ep::kScopeChipArea).scrolls;
}

// The layout depends on how many chips are offered, not on how many are on. A result of 0 means
// that the layout sets no fixed height.
double ResearchScopeEditorModel::chipAreaHeight() const {
    return ep::chipAreaLayout(view_.offeredChannels.size(), ep::kScopeChipArea).fixedHeight.value_or(0);
}

QVariant ResearchScopeEditorModel::nonVoltageNote() const {
    return qt::optionalText(view_.nonVoltageNote);
}

// Text that names no kind is ignored. Only the kind changes, so a custom range or saved window
// picked earlier is still there when the user switches back.
void ResearchScopeEditorModel::chooseKind(const QString& raw) {
    const auto kind = nevo::enums::parse<nevo::ResearchScopeKind>(qt::stdText(raw));
    if (!kind) return;
    Choice next = choice_;
    next.kind = *kind;
    write(std::move(next));
}

// Keeps the other end: with a range of 10 to 40, a start of 12 is written as 12 to 40.
void ResearchScopeEditorModel::setCustomStart(double seconds) {
    setCustomRange(seconds, choice_.customEnd);
}

void ResearchScopeEditorModel::setCustomEnd(double seconds) {
    setCustomRange(choice_.customStart, seconds);
}

// Both ends travel in one write, so a drag that moves the whole range never shows the caller a
// half-moved one. The values go out as given, without ordering or clamping.
void ResearchScopeEditorModel::setCustomRange(double start, double end) {
    Choice next = choice_;
    next.customStart = start;
    next.customEnd = end;
    write(std::move(next));
}

// An id that does not parse is dropped. The kind is not touched, so choosing a window does not by
// itself switch to the saved-window kind.
void ResearchScopeEditorModel::chooseSavedWindow(const QString& id) {
    const auto parsed = qt::uuid(id);
    if (!parsed) return;
    Choice next = choice_;
    next.savedWindowID = *parsed;
    write(std::move(next));
}

// The change is made on a copy because write() compares it with choice_; editing choice_ in place
// would look like no change. The ep:: prefix is needed to reach the free function instead of this
// method.
void ResearchScopeEditorModel::toggleChannel(qint64 index) {
    Choice next = choice_;
    ep::toggleChannel(next.channelIndexes, index);
    write(std::move(next));
}

// Passes the offered channels from the last rebuild, so the action covers the chips on show.
void ResearchScopeEditorModel::selectAllChannels() {
    Choice next = choice_;
    ep::selectAllChannels(next.channelIndexes, view_.offeredChannels);
    write(std::move(next));
}

void ResearchScopeEditorModel::selectNoChannels() {
    Choice next = choice_;
    ep::selectNoChannels(next.channelIndexes, view_.offeredChannels);
    write(std::move(next));
}

// The measurer wraps measureText once and is shared by all instances; the font and screen are
// still looked up at each measurement.
bool ResearchScopeEditorModel::customFieldsFitOneLine(double cardWidth) const {
    static const nevo::kit::TextMeasurer measure = measureText;
    return ep::customFieldsFitOneLine(cardWidth, measure);
}

#include "moc_ResearchScopeEditorModel.cpp"
