/*
 * Runs the placement of electrodes on one recording: it gathers candidate layouts, lets one be
 * chosen or imported from a file, previews it and stores it. The recording is fetched again
 * through the services for each step, because it may disappear while the panel is open. Call start
 * first, since it fills the candidates; an import then adds its own candidate at the front and
 * chooses it. Applying writes the recording first, then keeps an imported layout for reuse, and
 * closes the panel last.
 */
#include "viewer/panels/ElectrodePlacementPanel.h"

#include <algorithm>

#include "electrodes/ElectrodeMapTexts.h"

namespace nevo {

namespace {

using Candidate = ElectrodePlacementCandidate;

bool isImportedSource(const Candidate& c) {
    return std::holds_alternative<Candidate::Imported>(c.source);
}

bool isIdentity(const ElectrodeLayoutFitter::Turn& turn) {
    return turn == ElectrodeLayoutFitter::Turn::identity();
}

// Used both for matching an import to the channels and for saving it, so the two work from the
// same coordinates.
std::vector<RecordingElectrodeLayout::Position> fittedPositions(const ElectrodeLayoutFitter::Result& fit) {
    std::vector<RecordingElectrodeLayout::Position> positions;
    positions.reserve(fit.electrodes.size());
    for (const auto& e : fit.electrodes)
        positions.push_back({e.label, e.point.x, e.point.y, e.point.z, std::nullopt});
    return positions;
}

}  // namespace

const std::vector<std::string>& electrodePositionFileExtensions() {
    static const std::vector<std::string> extensions{"loc", "locs", "ced",  "xyz", "elp",
                                                     "sfp", "elc",  "bvef", "tsv"};
    return extensions;
}

std::shared_ptr<ElectrodePlacementPanel> ElectrodePlacementPanel::make(ElectrodePlacementServices services,
                                                                       ElectrodeMapPlacementStart start) {
    // The panel has to be owned by a shared_ptr, because importPositionFile hands weak_from_this
    // to its background task.
    return std::shared_ptr<ElectrodePlacementPanel>(new ElectrodePlacementPanel(std::move(services), start));
}

ElectrodePlacementPanel::ElectrodePlacementPanel(ElectrodePlacementServices services,
                                                 ElectrodeMapPlacementStart start)
    : services_(std::move(services)), start_(start) {}

ElectrodePlacementPanel::~ElectrodePlacementPanel() {
    // Nobody is left to receive the file once the panel is gone, so the reading under way is told
    // to stop.
    if (reading_) reading_->cancel();
}

std::optional<Recording> ElectrodePlacementPanel::recording() const {
    return services_.findRecording ? services_.findRecording() : std::nullopt;
}

// Fills the list once. Without a recording it returns before setting didStart_, so a later call
// can still succeed.
void ElectrodePlacementPanel::start() {
    if (didStart_) return;
    const auto r = recording();
    if (!r) return;
    didStart_ = true;
    const auto saved =
        services_.loadSavedLayouts ? services_.loadSavedLayouts() : std::vector<SavedElectrodeLayout>{};
    candidates_ = Candidate::candidates(*r, saved, services_.bundle);
    const auto best = Candidate::best(candidates_);
    // Only the id is kept, not a pointer, because candidates_ is rebuilt and reordered by imports.
    chosenID_ = best ? std::optional<std::string>(best->id) : std::nullopt;
    if (start_ == ElectrodeMapPlacementStart::importFile) isImporting_ = true;
}

// Builds the list entry from the parsed file and its current fit. It is called again after every
// turn, so everything that depends on the turn is derived here and not patched elsewhere.
Candidate ElectrodePlacementPanel::importedCandidate(const Imported& imported, const Recording& recording) {
    Candidate c;
    c.id = "imported";
    c.source = Candidate::Imported{};
    const std::string name = std::filesystem::path(imported.fileName).filename().string();
    c.title = name;
    c.fileName = name;
    c.fileFormat = std::string(toRaw(imported.file.format));
    // Matching against the recording's labels splits them into placed and unplaced ones, which
    // later drive the count, the note and whether placing is possible.
    auto match =
        Candidate::matchLabels(fittedPositions(imported.fitted), electrodeChannelLabels(recording.channels));
    c.positions = std::move(match.positions);
    c.placedLabels = std::move(match.placedLabels);
    c.unplacedLabels = std::move(match.unplacedLabels);
    c.notes = imported.fitted.notes;
    c.notes.insert(c.notes.end(), imported.file.notes.begin(), imported.file.notes.end());
    c.needsReview = imported.fitted.needsReview;
    // A negative determinant means the turn includes a reflection: flipping one axis gives -1,
    // while a pure rotation gives 1. A mirrored fit therefore also counts as turned.
    c.mirrored = ElectrodeLayoutFitter::determinant(imported.fitted.turn) < 0;
    c.axesTurned = !isIdentity(imported.fitted.turn);
    return c;
}

// Expects imported_ to be set. A file that matches no channel is still listed and chosen, so its
// preview notes can be read, but canPlace then stays false and the error says why.
void ElectrodePlacementPanel::offerImported(const Recording& r) {
    auto candidate = importedCandidate(*imported_, r);
    if (candidate.placedLabels.empty())
        importError_ =
            "None of the file's " +
            std::to_string(ElectrodePositionFile::withoutLandmarks(imported_->file.entries).size()) +
            " electrodes has the name of a channel of this recording.";
    // An earlier import is dropped first, so the fixed id "imported" refers to one entry at most.
    std::erase_if(candidates_, isImportedSource);
    candidates_.insert(candidates_.begin(), std::move(candidate));
    chosenID_ = "imported";
}

void ElectrodePlacementPanel::importPositionFile(const std::filesystem::path& path) {
    isImporting_ = false;
    if (!recording()) return;
    // The old message is cleared before reading, as a successful import with matching names does
    // not touch it.
    importError_.reset();
    if (reading_) reading_->cancel();
    const auto task = std::make_shared<BackgroundTask>();
    // reading_ marks the newest import; the completion compares itself with it to find out whether
    // it has been replaced.
    reading_ = task;
    task->start<Imported>(
        services_.executor, weak_from_this(),
        [read = services_.readFile, path](const CancellationToken&) {
            // The work uses copies of the reader and the path and touches no panel member, so it
            // can run beside the main thread.
            Imported imported;
            imported.file = read(path);
            imported.fitted = ElectrodeLayoutFitter::fit(imported.file.entries, imported.file.frame);
            imported.fileName = path.filename().string();
            return imported;
        },
        [this, task](TaskOutcome<Imported> outcome) {
            // An import started later has replaced reading_, so this outcome is dropped without
            // clearing the newer task.
            if (reading_ != task) return;
            reading_.reset();
            if (outcome.stopped()) return;
            // Looked up again because the recording may have gone during the read. The outcome is
            // then discarded, but onChange still runs since the reading has ended.
            const auto r = recording();
            if (r) {
                if (outcome.result) {
                    imported_ = std::move(*outcome.result);
                    offerImported(*r);
                } else {
                    try {
                        // Rethrowing lets the type decide the message: a position file error
                        // explains itself, anything else gets the general text. A previous import
                        // stays in the list after a failure.
                        std::rethrow_exception(outcome.error);
                    } catch (const ElectrodePositionFileError& e) {
                        importError_ = e.what();
                    } catch (...) {
                        importError_ = "The file could not be read.";
                    }
                }
            }
            if (services_.onChange) services_.onChange();
        });
}

void ElectrodePlacementPanel::importFailed() {
    isImporting_ = false;
    if (!recording()) return;
    importError_ = "The file could not be read.";
}

// The pointer leads into candidates_, so it must not be kept across a call that changes the list.
const Candidate* ElectrodePlacementPanel::chosen() const {
    const auto it =
        std::find_if(candidates_.begin(), candidates_.end(), [&](const auto& c) { return isChosen(c); });
    return it == candidates_.end() ? nullptr : &*it;
}

void ElectrodePlacementPanel::placeChosen() {
    applyCandidate(chosen());
}

void ElectrodePlacementPanel::cancel() {
    if (services_.onClose) services_.onClose();
}

// A null candidate, or one that gives no layout, stores the recording without a layout.
void ElectrodePlacementPanel::applyCandidate(const Candidate* candidate) {
    auto r = recording();
    if (!r) return;
    // One timestamp serves both the placement and the saved layout, so the two agree.
    const Timestamp now = services_.now();
    r->electrodeLayout = candidate ? candidate->recordingLayout(now) : std::nullopt;
    // If the recording cannot be stored, nothing is added to the saved layouts and the panel stays
    // open.
    if (!services_.updateRecording || !services_.updateRecording(*r)) return;
    if (candidate && isImportedSource(*candidate) && imported_ && services_.saveLayout) {
        SavedElectrodeLayout layout;
        layout.id = services_.newID();
        layout.title = imported_->fileName;
        layout.fileName = imported_->fileName;
        layout.fileFormat = std::string(toRaw(imported_->file.format));
        layout.savedAt = now;
        // All fitted positions are saved, including those no channel here matched, so the layout
        // can serve a recording with other channels.
        layout.positions = fittedPositions(imported_->fitted);
        if (ElectrodeLayoutFitter::determinant(imported_->fitted.turn) < 0) layout.mirrored = true;
        if (!isIdentity(imported_->fitted.turn)) layout.axesTurned = true;
        try {
            services_.saveLayout(layout);
        } catch (const std::exception& e) {
            // The placement stands; the user hears why the layout was not kept.
            if (services_.reportError) services_.reportError(e.what());
        }
    }
    if (services_.onClose) services_.onClose();
}

void ElectrodePlacementPanel::turnImported(const ElectrodeLayoutFitter::Turn& by) {
    const auto r = recording();
    if (!r || !imported_) return;
    // The turn is applied to the current fit and stored back, so repeated turns add up, and both
    // the placement and the saved layout carry the result.
    imported_->fitted = imported_->fitted.turned(by);
    const auto candidate = importedCandidate(*imported_, *r);
    // The entry is replaced where it stands, which keeps the order of the list.
    for (auto& c : candidates_)
        if (isImportedSource(c)) c = candidate;
    chosenID_ = "imported";
}

ElectrodeNamingGuess ElectrodePlacementPanel::namingGuess() const {
    const auto r = recording();
    // Without a recording the guess is made from an empty list of labels.
    return ElectrodeNamingGuess::guess(r ? electrodeChannelLabels(r->channels) : std::vector<std::string>{});
}

std::string ElectrodePlacementPanel::candidateSubtitle(const Candidate& c) const {
    const std::string n = c.placedCountText();
    if (const auto* cap = std::get_if<Candidate::BuiltIn>(&c.source)) {
        const auto suggested = BuiltInCaps::matching(namingGuess());
        // The guess comes from the channel names, so the cap marked here does not depend on which
        // candidate is chosen.
        return suggested && *suggested == cap->cap ? "Suggested, " + n : n;
    }
    if (std::holds_alternative<Candidate::Saved>(c.source)) return "Imported before, " + n;
    if (std::holds_alternative<Candidate::Names>(c.source)) return n + ", no file needed";
    if (std::holds_alternative<Candidate::Current>(c.source)) return "In use, " + n;
    return "Just imported, " + n;
}

ElectrodeMapNames electrodePlacementPreviewNames(const ElectrodeMap& map) {
    // A map of 64 electrodes still shows all names; from 65 on it shows none.
    return map.electrodes.size() <= 64 ? ElectrodeMapNames::all : ElectrodeMapNames::none;
}

std::vector<ElectrodePlacementPanel::PreviewNote> ElectrodePlacementPanel::previewNotes() const {
    std::vector<PreviewNote> notes;
    const auto* c = chosen();
    if (!c) return notes;
    // The warning concerns only the file just imported, because only that candidate can be turned
    // with turnImported.
    if (c->needsReview && isImportedSource(*c))
        notes.push_back(
            {"The file does not say which way the head faces. Check that the nose is up and the left "
             "is on the left.",
             true, std::nullopt});
    for (const auto& note : c->notes) notes.push_back({note, false, std::nullopt});
    if (!c->unplacedLabels.empty())
        notes.push_back({"Not in the layout: " + joinedListText(c->unplacedLabels, 6) + ".", false,
                         std::string("ElectrodePlacementUnplaced")});
    return notes;
}

std::optional<std::string> ElectrodePlacementPanel::previewCount() const {
    const auto* c = chosen();
    return c ? std::optional<std::string>(c->placedCountText()) : std::nullopt;
}

bool ElectrodePlacementPanel::canPlace() const {
    const auto* c = chosen();
    // A candidate that places no channel can be chosen and previewed but not applied from here.
    return c && !c->placedLabels.empty();
}

bool ElectrodePlacementPanel::canRemove() const {
    const auto r = recording();
    return r && r->electrodeLayout.has_value();
}

bool ElectrodePlacementPanel::showsAdjust() const {
    const auto* c = chosen();
    return c && isImportedSource(*c);
}

std::optional<ElectrodeMap> ElectrodePlacementPanel::previewMap() const {
    const auto* candidate = chosen();
    const auto r = recording();
    if (!candidate || !r) return std::nullopt;
    std::vector<ElectrodeMapRow> rows;
    for (const auto& c : r->channels)
        if (!c.isAnnotationChannel && c.hasValidCalibration())
            rows.push_back({"channel-" + std::to_string(c.index), c.label, {c.index}});
    std::optional<ElectrodeMap> map;
    // The names candidate takes its sites from the spherical catalogue; every other source must
    // first produce a layout, which is used for this map and not stored.
    if (std::holds_alternative<Candidate::Names>(candidate->source)) {
        map = ElectrodeMap::build(r->channels, std::nullopt, rows, ScalpSiteCatalog::spherical());
    } else {
        const auto layout = candidate->recordingLayout(services_.now());
        if (!layout) return std::nullopt;
        map = ElectrodeMap::build(r->channels, std::nullopt, rows, ScalpSiteCatalog(*layout));
    }
    // A map without a head counts as no preview.
    if (!map->showsHead) return std::nullopt;
    return map;
}

}  // namespace nevo
