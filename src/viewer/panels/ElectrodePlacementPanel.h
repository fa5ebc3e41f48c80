#pragma once

// The Place Electrodes panel's state and actions: the ways offered to place a recording's
// electrodes (the placement in use, the channel names, the built-in caps, layouts saved from
// earlier imports, a position file imported here), the choice among them, swapping left and right
// or turning an imported file by a quarter, and placing the chosen one into the recording (or
// removing the placement). The picked file is read and fitted off the main thread; the recording,
// its saving, the saved layouts and the clock are injected.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "electrodes/BuiltInElectrodeLayout.h"
#include "electrodes/ElectrodeLayoutFitter.h"
#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeMapFigure.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "electrodes/ElectrodePlacementCandidate.h"
#include "electrodes/ElectrodePositionFile.h"
#include "model/recording/Recording.h"

namespace nevo {

enum class ElectrodeMapPlacementStart { importFile, chooseLayout };

struct ElectrodePlacementServices {
    std::shared_ptr<Executor> executor;
    // The panel's recording as the application holds it now; none once it is gone.
    std::function<std::optional<Recording>()> findRecording;
    // Saves the changed recording; false when the application refused (it reports why itself).
    std::function<bool(const Recording&)> updateRecording;
    std::function<std::vector<SavedElectrodeLayout>()> loadSavedLayouts;
    // Keeps an imported layout for later recordings; throws the store's error.
    std::function<void(const SavedElectrodeLayout&)> saveLayout;
    // Shows a sentence as the application's error.
    std::function<void(const std::string&)> reportError;
    // Reads a position file (within its size cap); throws. Runs in the background.
    std::function<ElectrodePositionFile(const std::filesystem::path&)> readFile =
        ElectrodePositionFile::readFile;
    ElectrodeResourceBundle bundle;
    std::function<Timestamp()> now = [] { return Timestamp::now(); };
    std::function<Uuid()> newID = [] { return Uuid::random(); };
    std::function<void()> onClose;
    std::function<void()> onChange;  // the panel's state changed (after a background read)
};

// The preview draws every name on a map of at most 64 electrodes, none on a larger one.
ElectrodeMapNames electrodePlacementPreviewNames(const ElectrodeMap& map);

// The file picker's extensions, besides plain, comma- and tab-separated text and XML.
const std::vector<std::string>& electrodePositionFileExtensions();

inline constexpr ElectrodeLayoutFitter::Turn kSwapLeftRight{{-1, 0, 0, 0, 1, 0, 0, 0, 1}};
inline constexpr ElectrodeLayoutFitter::Turn kTurnQuarter{{0, -1, 0, 1, 0, 0, 0, 0, 1}};

class ElectrodePlacementPanel : public std::enable_shared_from_this<ElectrodePlacementPanel> {
public:
    struct Imported {
        ElectrodePositionFile file;
        ElectrodeLayoutFitter::Result fitted;
        std::string fileName;
        bool operator==(const Imported&) const = default;
    };

    static std::shared_ptr<ElectrodePlacementPanel> make(ElectrodePlacementServices services,
                                                         ElectrodeMapPlacementStart start);
    ~ElectrodePlacementPanel();
    ElectrodePlacementPanel(const ElectrodePlacementPanel&) = delete;
    ElectrodePlacementPanel& operator=(const ElectrodePlacementPanel&) = delete;

    // On every showing; acts once, as soon as the recording is there.
    void start();

    void openImporter() { isImporting_ = true; }
    // The picker closed without a file.
    void importerCancelled() { isImporting_ = false; }
    // The picker's file: read and fitted in the background, then offered first and chosen.
    void importPositionFile(const std::filesystem::path& path);
    // The picker failed.
    void importFailed();
    bool isReadingFile() const { return reading_ != nullptr; }

    void choose(const std::string& candidateID) { chosenID_ = candidateID; }
    bool isChosen(const ElectrodePlacementCandidate& candidate) const { return chosenID_ == candidate.id; }
    const ElectrodePlacementCandidate* chosen() const;
    void placeChosen();
    void removePlacement() { applyCandidate(nullptr); }
    void cancel();
    // Writes the candidate's layout into the recording (or removes it); an imported file's
    // layout is also kept for later. Closes unless the recording could not be saved.
    void applyCandidate(const ElectrodePlacementCandidate* candidate);
    // Turns the imported fit further and offers it again, chosen.
    void turnImported(const ElectrodeLayoutFitter::Turn& by);

    // "Suggested, 64 of 64 channels", "Just imported, 0 of 32 channels", ...
    std::string candidateSubtitle(const ElectrodePlacementCandidate& candidate) const;
    ElectrodeNamingGuess namingGuess() const;
    // The chosen candidate's map over the recording's calibrated channels; none without a head.
    std::optional<ElectrodeMap> previewMap() const;

    // What the wide layout shows of the state.
    struct PreviewNote {
        std::string text;
        bool isWarning = false;
        std::optional<std::string> identifier;
        bool operator==(const PreviewNote&) const = default;
    };
    // The facing warning of an imported file to review, the candidate's notes, then the channels
    // the layout leaves out ("Not in the layout: A, B and 3 more.").
    std::vector<PreviewNote> previewNotes() const;
    // "12 of 32 channels" for the preview heading; none when nothing is chosen.
    std::optional<std::string> previewCount() const;
    bool canPlace() const;
    bool canRemove() const;
    bool showsAdjust() const;

    const std::vector<ElectrodePlacementCandidate>& candidates() const { return candidates_; }
    const std::optional<std::string>& chosenID() const { return chosenID_; }
    const std::optional<Imported>& imported() const { return imported_; }
    const std::optional<std::string>& importError() const { return importError_; }
    bool isImporting() const { return isImporting_; }
    bool didStart() const { return didStart_; }
    bool isRecordingAvailable() const {
        return services_.findRecording && services_.findRecording().has_value();
    }

    // The candidate of an imported file against a recording.
    static ElectrodePlacementCandidate importedCandidate(const Imported& imported,
                                                         const Recording& recording);

private:
    ElectrodePlacementPanel(ElectrodePlacementServices services, ElectrodeMapPlacementStart start);
    std::optional<Recording> recording() const;
    void offerImported(const Recording& recording);

    ElectrodePlacementServices services_;
    ElectrodeMapPlacementStart start_;
    std::vector<ElectrodePlacementCandidate> candidates_;
    std::optional<std::string> chosenID_;
    std::optional<Imported> imported_;
    bool isImporting_ = false;
    std::optional<std::string> importError_;
    bool didStart_ = false;
    std::shared_ptr<BackgroundTask> reading_;
};

}  // namespace nevo
