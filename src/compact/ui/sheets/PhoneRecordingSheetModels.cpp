/*
 * Gives the shared recording panels what their compact pages need: row tables, label texts, bounds
 * editing and the way out to the share sheet. The getters work from the panel at each read and
 * fall back to a default when there is none. A saved export reaches the hook set in the
 * constructor, passes through PhoneSheetSharing, and leaves as shareReady or as error text. The
 * base panel's changed signal is sent on as phoneChanged, so code that alters panel or compact
 * state directly has to emit one of the two itself.
 */
#include "compact/ui/sheets/PhoneRecordingSheetModels.h"

#include <QUrl>
#include <QVariantMap>
#include <algorithm>

#include "compact/sheets/PhoneHandoffSheet.h"
#include "export/EDFWriteFormat.h"
#include "exportpanels/RecordingFilesPanel.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"

namespace ep = nevo::exportpanels;
namespace nc = nevo::compact;
namespace qt = nevo::qt;

namespace {

// Adds a plain "s" for every count but 1, so 0 gives "0 channels" and 1 gives "1 channel"; the
// word must form its plural that way.
QString counted(std::size_t n, const char* word) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(word) +
           (n == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace

// ---- sharing ----------------------------------------------------------------------------------

PhoneSheetSharing::~PhoneSheetSharing() {
    // Cancels a share still in flight. life_ is the last member and so is destroyed first, which
    // makes the weak pointer held by a late callback expire.
    if (shares_) shares_->cancel();
}

// Takes one share at a time: shares_ is both the handle of the running share and the mark that one
// is running.
void PhoneSheetSharing::start(std::vector<nevo::LocalExportRecord> records,
                              std::function<void(nc::PhoneSharesOutcome)> done) {
    // A refused start still answers, before it returns, with a default outcome, so a caller
    // waiting on done is not left hanging.
    if (!services_ || shares_) {
        if (done) done({});
        return;
    }
    // The callback may come after this object is gone. It holds a weak pointer to life_ and tests
    // it before touching any member.
    std::weak_ptr<char> alive = life_;
    shares_ =
        nc::PhoneRecordShares::start(*services_, std::move(records),
                                     [this, alive, done = std::move(done)](nc::PhoneSharesOutcome outcome) {
                                         if (alive.expired()) return;
                                         // Released before done runs, so that done can start the
                                         // next share; with shares_ still set, start would refuse
                                         // it.
                                         shares_.reset();
                                         if (done) done(std::move(outcome));
                                     });
}

// The services supply the temporary root that is handed over with the folders, so without them
// nothing is removed.
void PhoneSheetSharing::remove(const QStringList& folders) const {
    if (!services_) return;
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : folders) paths.push_back(qt::path(folder));
    nc::removeShareFolders(paths, services_->temporaryRoot);
}

QVariantList PhoneSheetSharing::urls(const nc::PhonePreparedShares& shares) {
    QVariantList out;
    for (const auto& url : shares.urls) out.append(QUrl::fromLocalFile(qt::pathText(url)));
    return out;
}

// This text goes out with shareReady and comes back through shareClosed to remove, which turns it
// into paths again.
QStringList PhoneSheetSharing::folders(const nc::PhonePreparedShares& shares) {
    QStringList out;
    for (const auto& folder : shares.folders) out.append(qt::pathText(folder));
    return out;
}

// ---- Recording Files --------------------------------------------------------------------------

PhoneRecordingFilesModel::PhoneRecordingFilesModel(QObject* parent) : RecordingFilesPanelModel(parent) {
    // The compact properties notify through phoneChanged, so without this link they would miss
    // changes made by the shared panel.
    connect(this, &RecordingFilesPanelModel::changed, this, &PhoneRecordingFilesModel::phoneChanged);
    setCompactLayout([this](const nevo::LocalExportRecord& record) { share(record); });
}

QString PhoneRecordingFilesModel::displayName() const {
    return panel() ? qt::text(panel()->recording().displayName) : QString();
}

QString PhoneRecordingFilesModel::formatName() const {
    return panel() ? qt::text(ep::segmentFormatName(panel()->recording())) : QStringLiteral("EDF+");
}

// Builds the whole list at each read from the panel's present state; the order of the table is the
// order on the page.
QVariantList PhoneRecordingFilesModel::rows() const {
    QVariantList out;
    const auto* p = panel();
    if (!p) return out;
    const nevo::Recording& recording = p->recording();
    const QString format = formatName();
    const std::size_t selected = recording.selectedSignalChannelIndexes().size();
    // The rate shown is that of the first signal channel with a valid calibration, whether or not
    // it is selected. It stays empty when no channel qualifies.
    QString rate;
    for (const auto& channel : recording.channels)
        if (!channel.isAnnotationChannel && channel.hasValidCalibration()) {
            rate = qt::text(nc::sheetRateText(channel.sampleRate));
            break;
        }
    // The CSV row counts the recording's own annotations together with the local notes, the
    // annotated copy only the notes. With 10 annotations and 2 notes the subtitles read "12
    // annotations" and "With the 2 annotations added here".
    const std::size_t annotations = recording.annotations.size() + recording.localNotes.size();
    const std::size_t notes = recording.localNotes.size();
    using K = ep::RecordingFileExport;
    struct Row {
        K kind;
        QString title;
        QString subtitle;
        const char* icon;
    };
    const std::vector<Row> table{
        {K::selectedChannelsCSV, QStringLiteral("Channels as CSV"),
         counted(selected, "channel") + QStringLiteral(", ") + rate + QStringLiteral(" | ") +
             qt::text(nc::sheetClockText(recording.durationSeconds)),
         "tablecells"},
        {K::metadataJSON, QStringLiteral("Metadata as JSON"),
         QStringLiteral("Channels, rate, annotations, history"), "curlybraces"},
        {K::annotationCSV, QStringLiteral("Annotations as CSV"), counted(annotations, "annotation"), "tag"},
        {K::anonymisedEDFCopy, QStringLiteral("De-identified ") + format,
         QStringLiteral("As imported, header anonymised"), "arrow.down.doc"},
        {K::annotatedEDFCopy, QStringLiteral("Annotated ") + format + QStringLiteral(" Copy"),
         notes == 0
             ? QStringLiteral("With the annotations as the Viewer shows them")
             : QStringLiteral("With the ") + counted(notes, "annotation") + QStringLiteral(" added here"),
         "doc.badge.plus"},
        {K::annotationEventsTSV, QStringLiteral("events.tsv"), QStringLiteral("For MNE and BIDS"),
         "list.bullet"},
    };
    for (const Row& row : table) {
        const bool running = p->active == row.kind;
        QVariantMap item;
        item[QStringLiteral("kind")] = qt::text(ep::rawValue(row.kind));
        item[QStringLiteral("title")] = row.title;
        item[QStringLiteral("subtitle")] = row.subtitle;
        item[QStringLiteral("icon")] = QLatin1String(row.icon);
        item[QStringLiteral("identifier")] =
            QStringLiteral("RecordingFiles-") + qt::text(ep::rawValue(row.kind));
        item[QStringLiteral("running")] = running;
        // With no export running every row is enabled. While one runs only its own row stays
        // enabled, because a second tap on it is what cancels.
        item[QStringLiteral("enabled")] = !p->active || running;
        out.append(item);
    }
    return out;
}

// An invalid QVariant, which QML sees as undefined, stands for no error.
QVariant PhoneRecordingFilesModel::phoneError() const {
    return panel() && panel()->phoneError ? QVariant(qt::text(*panel()->phoneError)) : QVariant();
}

void PhoneRecordingFilesModel::setAsksAnnotationText(bool on) {
    if (asksAnnotationText_ == on) return;
    asksAnnotationText_ = on;
    emit phoneChanged();
}

void PhoneRecordingFilesModel::setShowsSegment(bool on) {
    if (showsSegment_ == on) return;
    showsSegment_ = on;
    emit phoneChanged();
}

// The order of the checks matters: a tap on the running kind must be caught as a cancel before the
// general refusal while an export is active. Text that names no known kind is ignored.
void PhoneRecordingFilesModel::tap(const QString& raw) {
    auto* p = panel();
    const auto kind = ep::recordingFileExport(qt::stdText(raw));
    if (!p || !kind) return;
    if (p->active == *kind) {
        p->status = "Cancelling\u2026";
        p->cancelExport();
        emit phoneChanged();
        return;
    }
    if (p->active) return;
    // Cleared only once the tap is accepted, so a tap refused during another export leaves the
    // last error standing.
    p->phoneError.reset();
    // No export starts here. The flag opens the question about annotation text, and
    // chooseAnnotationText starts the export once it is answered.
    if (*kind == ep::RecordingFileExport::anonymisedEDFCopy) {
        asksAnnotationText_ = true;
        emit phoneChanged();
        return;
    }
    generate(raw);
    emit phoneChanged();
}

// The answer is stored before generate is called, since generate is given only the kind and has no
// argument for it.
void PhoneRecordingFilesModel::chooseAnnotationText(bool removeAll) {
    asksAnnotationText_ = false;
    setRemoveAllAnnotationText(removeAll);
    generate(qt::text(ep::rawValue(ep::RecordingFileExport::anonymisedEDFCopy)));
    emit phoneChanged();
}

void PhoneRecordingFilesModel::share(const nevo::LocalExportRecord& record) {
    sharing_.start({record}, [this](nc::PhoneSharesOutcome outcome) {
        if (outcome.error) {
            // The panel is looked up again when the outcome arrives, as it may have gone in the
            // meantime. An outcome with neither error nor shares, such as that of a refused start,
            // shows nothing.
            if (auto* p = panel())
                p->phoneError = "The saved file could not be prepared for sharing: " + *outcome.error;
            emit phoneChanged();
        } else if (outcome.shares) {
            emit shareReady(PhoneSheetSharing::urls(*outcome.shares),
                            PhoneSheetSharing::folders(*outcome.shares));
        }
    });
}

// ---- Export Segment ---------------------------------------------------------------------------

PhoneSegmentExportModel::PhoneSegmentExportModel(QObject* parent) : SegmentExportPanelModel(parent) {
    connect(this, &SegmentExportPanelModel::changed, this, &PhoneSegmentExportModel::phoneChanged);
    setCompactLayout(shareHook());
}

// The returned function captures this model, so it must not be called after the model is gone. It
// answers the panel through done on every outcome that reaches it, with the error text or with no
// error.
decltype(ep::SegmentExportPanel::prepareShares) PhoneSegmentExportModel::shareHook() {
    return [this](const std::vector<nevo::LocalExportRecord>& records, const nevo::CancellationToken&,
                  ep::SegmentExportPanel::ShareDone done) {
        sharing_.start(records, [this, done](nc::PhoneSharesOutcome outcome) {
            if (outcome.error) {
                if (done) done("The saved file could not be prepared for sharing: " + *outcome.error, false);
                return;
            }
            // The share sheet is offered before done reports back to the panel. An outcome without
            // shares skips the signal but still reaches done.
            if (outcome.shares)
                emit shareReady(PhoneSheetSharing::urls(*outcome.shares),
                                PhoneSheetSharing::folders(*outcome.shares));
            if (done) done(std::nullopt, false);
        });
    };
}

QString PhoneSegmentExportModel::displayName() const {
    return panel() ? qt::text(panel()->recording().displayName) : QString();
}

// Never negative; dragStart and typeEnd pass it on as the length of the recording.
double PhoneSegmentExportModel::totalSeconds() const {
    return panel() ? std::max(0.0, panel()->recording().durationSeconds) : 0;
}

QString PhoneSegmentExportModel::channelChoice() const {
    return panel() ? qt::text(ep::rawValue(panel()->phoneChannelChoice)) : QStringLiteral("All");
}

// Picking a choice applies it once: every exportable channel not left out, the viewer's rows
// among them (the selected signal channels without rows), or the set as it stands.
void PhoneSegmentExportModel::setChannelChoice(const QString& raw) {
    auto* p = panel();
    if (!p) return;
    using C = ep::PhoneSegmentChannelChoice;
    // The text is matched against the raw values of the three choices. Anything else leaves this
    // empty, and the method returns with the panel untouched.
    std::optional<C> choice;
    for (C c : {C::all, C::viewer, C::choose})
        if (qt::text(ep::rawValue(c)) == raw) choice = c;
    if (!choice) return;
    p->phoneChannelChoice = *choice;
    // The base set bounds what a choice can apply. With exportable channels 0, 1, 2, 3 and 2 left
    // out it is {0, 1, 3}; viewer rows 2, 3, 7 then give just {3}.
    std::set<std::int64_t> base;
    const auto leftOut = p->leftOutBadChannelIndexes();
    for (const auto& channel : p->exportableChannels())
        if (!leftOut.contains(channel.index)) base.insert(channel.index);
    if (*choice == C::all) {
        p->setChannels(base);
    } else if (*choice == C::viewer) {
        std::vector<std::int64_t> rows = p->viewerChannelIndexes;
        if (rows.empty()) rows = p->recording().selectedSignalChannelIndexes();
        std::set<std::int64_t> chosen;
        for (std::int64_t index : rows)
            if (base.contains(index)) chosen.insert(index);
        p->setChannels(chosen);
    }
    // Emits the base signal rather than phoneChanged: the link made in the constructor sends it
    // on, so both the shared and the compact properties are read again.
    emit changed();
}

// The length is held at 0 when the end lies before the start, while the two clock texts show the
// bounds as they are.
QString PhoneSegmentExportModel::rangeNote() const {
    const auto* p = panel();
    if (!p) return {};
    return qt::text(nevo::kit::phoneClockText(p->startSeconds) + " to " +
                    nevo::kit::phoneClockText(p->endSeconds) + " | " +
                    nevo::kit::phoneDurationText(std::max(p->endSeconds - p->startSeconds, 0.0)));
}

QString PhoneSegmentExportModel::barNote() const {
    const auto* p = panel();
    if (!p) return {};
    const auto run = p->sourceRun();
    return qt::text(nevo::kit::phoneClockText(p->startSeconds) + " to " +
                    nevo::kit::phoneClockText(p->endSeconds)) +
           QStringLiteral(" | ") + counted(p->channelIndexes().size(), "channel") + QStringLiteral(" | ") +
           (run ? qt::text(run->name) : QStringLiteral("Original"));
}

QString PhoneSegmentExportModel::sourceName() const {
    const auto run = panel() ? panel()->sourceRun() : std::nullopt;
    return run ? qt::text(run->name) : QStringLiteral("Original");
}

// A target rate above 0 is shown as it is. Otherwise the rate comes from the first exportable
// channel that is chosen, or from the first exportable one when none is. With channels at 256 and
// 512 Hz and only the second chosen, the label says 512 Hz; with none chosen, 256 Hz.
QString PhoneSegmentExportModel::formatText() const {
    const auto* p = panel();
    if (!p) return {};
    double rate = p->targetRate;
    if (rate <= 0) {
        const auto channels = p->exportableChannels();
        for (const auto& channel : channels)
            if (p->channelIndexes().contains(channel.index)) {
                rate = channel.sampleRate;
                break;
            }
        if (rate <= 0 && !channels.empty()) rate = channels.front().sampleRate;
    }
    // A source run makes the label BDF+ whatever the recording's own format is.
    const bool bdf = p->sourceRun().has_value() || nevo::isBDF(p->recording().format);
    return qt::text(std::string(bdf ? "BDF+" : "EDF+") + ", " + nevo::compactDecimal(std::max(rate, 0.0)) +
                    " Hz");
}

bool PhoneSegmentExportModel::succeeded() const {
    return panel() && panel()->phoneSucceeded;
}

// Both new bounds are worked out from the old pair before either setter runs; reading the panel
// again between the two calls would mix a moved start with the old end.
void PhoneSegmentExportModel::dragStart(double x) {
    auto* p = panel();
    if (!p) return;
    const auto moved = nc::phoneHandoffDragged({p->startSeconds, p->endSeconds}, x, totalSeconds());
    setStartSeconds(moved.start);
    setEndSeconds(moved.end);
}

// Only the start is written back; the end is passed in so that the typed value can be judged
// against it.
void PhoneSegmentExportModel::typeStart(double x) {
    auto* p = panel();
    if (!p) return;
    setStartSeconds(nc::phoneHandoffTypedStart({p->startSeconds, p->endSeconds}, x).start);
}

void PhoneSegmentExportModel::typeEnd(double x) {
    auto* p = panel();
    if (!p) return;
    setEndSeconds(nc::phoneHandoffTypedEnd({p->startSeconds, p->endSeconds}, x, totalSeconds()).end);
}

// ---- montage and electrodes -------------------------------------------------------------------

QString PhoneMontageEditorModel::referenceText() const {
    const QString label = referenceLabel();
    return label.isEmpty() ? QStringLiteral("Choose") : label;
}

// Pairs two views of the same candidates by position: the maps made for QML and the panel's own
// list, which knows the source. Both must keep the same order. The loop stops at the shorter one,
// so neither is read past its end.
QVariantList PhoneElectrodePlacementModel::rowsOf(Section section) const {
    QVariantList out;
    const auto* p = panel();
    if (!p) return out;
    const QVariantList all = candidates();
    const auto& list = p->candidates();
    for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(all.size()); ++i) {
        const auto& source = list[i].source;
        using C = nevo::ElectrodePlacementCandidate;
        // Built-in layouts go to caps, saved and imported ones share the imported section, and
        // every other source falls to names. A new source type would therefore land in names
        // unless it is added here.
        const Section of =
            std::holds_alternative<C::BuiltIn>(source) ? Section::caps
            : (std::holds_alternative<C::Saved>(source) || std::holds_alternative<C::Imported>(source))
                ? Section::imported
                : Section::names;
        if (of != section) continue;
        QVariantMap row = all[static_cast<qsizetype>(i)].toMap();
        // Tells the two kinds within the imported section apart: true for an imported candidate,
        // false for a saved one.
        row[QStringLiteral("imported")] = std::holds_alternative<C::Imported>(source);
        out.append(row);
    }
    return out;
}

QString PhoneElectrodePlacementModel::summary() const {
    const auto* p = panel();
    const auto* chosen = p ? p->chosen() : nullptr;
    if (!chosen) return {};
    return qt::text(chosen->title + " | " + chosen->placedCountText());
}

QString PhoneSegmentExportModel::clockTenths(double seconds) const {
    return qt::text(nevo::kit::phoneClockTenthsText(seconds));
}

// The signal goes out even when the text does not parse, so that bindings read the bound still in
// force.
void PhoneSegmentExportModel::typeStartText(const QString& text) {
    if (const auto seconds = nevo::kit::parsePhoneClockText(qt::stdText(text))) typeStart(*seconds);
    emit phoneChanged();
}

void PhoneSegmentExportModel::typeEndText(const QString& text) {
    if (const auto seconds = nevo::kit::parsePhoneClockText(qt::stdText(text))) typeEnd(*seconds);
    emit phoneChanged();
}

#include "moc_PhoneRecordingSheetModels.cpp"
