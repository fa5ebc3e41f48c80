// nevoscan-probe handoff FILE START DURATION OUT: imports FILE as the app does, builds the Research
// Handoff of [START, START + DURATION) over every signal channel (Raw, values in microvolts, default
// options) into the new folder OUT and prints its metadata/manifest.json.
//
// nevoscan-probe handoff-scripts OUT: writes the batch folder's fixed scripts (verify_checksums.py,
// load_all_mne.py, requirements.txt) into the new folder OUT and prints {"files": [...]}.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Command.h"
#include "ExportKinds.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "export/handoff/HandoffScripts.h"
#include "export/handoff/ResearchHandoff.h"
#include "import/AnonymizationService.h"
#include "model/trace/VoltageUnits.h"
#include "signal/EDFParser.h"

namespace {

namespace fs = std::filesystem;

// Runs the app's import and export code against a temporary Documents folder and copies the
// resulting folder to OUT, or writes the batch scripts straight into OUT. Both commands check
// their arguments and call freshFolder before they write anything. runHandoff then stages and
// commits FILE, parses the header of the stored copy and gives the engine a window converted to
// microvolts. The Registration objects at the end tie each command name to its function.
bool freshFolder(const std::string& text) {
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link whose target is missing also counts
    // as existing and is refused.
    if (fs::exists(fs::symlink_status(text, ec))) {
        std::cerr << "OUT must not exist yet: " << text << "\n";
        return false;
    }
    return true;
}

int runHandoff(const std::vector<std::string>& args) {
    if (args.size() != 4) {
        std::cerr << "usage: nevoscan-probe handoff FILE START DURATION OUT\n";
        return probe::exitUsage;
    }
    const std::optional<double> start = nevo::numbers::parseDouble(args[1]);
    const std::optional<double> duration = nevo::numbers::parseDouble(args[2]);
    if (!start || !duration) {
        std::cerr << "START and DURATION must be numbers\n";
        return probe::exitUsage;
    }
    if (!freshFolder(args[3])) return probe::exitUsage;
    // Declared outside the try block and held until the function returns, because the stored file
    // that the export reads lies under it.
    const nevo::files::ScopedTempDirectory documents("probe-handoff");
    fs::path made;
    try {
        const nevo::AnonymizationService service{documents.path()};
        const nevo::PendingRecordingDraft draft = service.stageImport(args[0]);
        service.commitDraft(draft, draft.recording);
        // This command saves no library, so the journal goes right after the commit and the
        // recording is taken from the draft.
        service.removeCompletionJournal();
        probe::ExportInput input;
        input.documentsRoot = documents.path();
        input.recording = draft.recording;
        input.start = *start;
        input.duration = *duration;
        const std::optional<fs::path> stored = input.recording.fileURL(documents.path());
        if (!stored) throw nevo::files::FileError("The file could not be read.");
        input.storedFile = *stored;
        // The header comes from the stored copy, not from FILE, so it matches the bytes the export
        // reads.
        input.header = nevo::EDFParser::parseHeader(input.storedFile);
        // Built from the fields set above, so those must be filled in first.
        nevo::ExportWindowContext window = input.windowContext();
        window.traces = nevo::normalizeTracesToMicrovolts(window.traces);
        nevo::ResearchExportEngine::ResearchHandoffInputs inputs;
        inputs.deidentifiedSource = input.storedFile;
        made = nevo::ResearchExportEngine::generateResearchHandoff(input.recording, window, inputs).url;
    } catch (const nevo::UserFacingError& e) {
        // Exceptions of other types pass on to main, which prints them to standard error and
        // returns 1.
        return probe::printImportError(e.what());
    }
    std::error_code ec;
    // The recursive option brings the subfolders along; without it metadata/manifest.json, read
    // below, would not be copied.
    fs::copy(made, args[3], fs::copy_options::recursive, ec);
    fs::remove_all(made, ec);
    const std::optional<std::string> manifest =
        nevo::files::readWholeFile(fs::path(args[3]) / "metadata" / "manifest.json");
    if (!manifest) return probe::printImportError("The file could not be read.");
    // Parsing and serializing again gives compact JSON whatever the layout of the file on disk.
    std::cout << nevo::json::serialize(nevo::json::parse(*manifest), nevo::json::Style::compact) << "\n";
    return 0;
}

int runHandoffScripts(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe handoff-scripts OUT\n";
        return probe::exitUsage;
    }
    if (!freshFolder(args[0])) return probe::exitUsage;
    const fs::path out(args[0]);
    fs::create_directories(out);
    nevo::ResearchExportEngine::writeBatchVerifier(out / "verify_checksums.py");
    nevo::ResearchExportEngine::writeBatchMNELoader(out / "load_all_mne.py");
    nevo::ResearchExportEngine::writeBatchRequirements(out / "requirements.txt");
    // This list is fixed text, so a script added or renamed above must be changed here too.
    std::cout << R"({"files":["load_all_mne.py","requirements.txt","verify_checksums.py"]})"
              << "\n";
    return 0;
}

const probe::Registration handoff("handoff", runHandoff, "handoff FILE START DURATION OUT");
const probe::Registration handoffScripts("handoff-scripts", runHandoffScripts, "handoff-scripts OUT");

}  // namespace
