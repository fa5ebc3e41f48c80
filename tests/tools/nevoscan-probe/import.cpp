// nevoscan-probe import FILE ROOT [--name NAME]: the staged import of FILE with ROOT as the
// Documents folder, as the application runs it (stage, commit, library save, journal removal; a
// failed save rolls the commit back), then the committed recording as recordings.json stores it.
// The draft keeps the empty display name the staged import gives it, or is saved as NAME, as the
// naming step would (a fixture for screenshots shows its recordings and their activity by name).
// nevoscan-probe launch ROOT: the launch recovery of an interrupted import over ROOT, then
// {"recordings": [ids in library order], "staging": [names left in ImportStaging, sorted]}.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "base/Files.h"
#include "import/AnonymizationService.h"
#include "store/RecordingLibrary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

int runImport(const std::vector<std::string>& args) {
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--name")) return probe::exitUsage;
    const nevo::AnonymizationService service{fs::path(args[1])};
    const nevo::store::RecordingLibrary library{fs::path(args[1])};
    nevo::PendingRecordingDraft draft;
    try {
        draft = service.stageImport(args[0]);
    } catch (const nevo::ImportError& e) {
        return probe::printImportError(e.what());
    }
    nevo::Recording named = draft.recording;
    if (args.size() == 4) named.displayName = args[3];
    service.commitDraft(draft, named);
    try {
        std::vector<nevo::Recording> recordings = library.load();
        recordings.push_back(named);
        library.save(recordings);
    } catch (...) {
        service.rollBackCommit(draft, library);
        throw;
    }
    service.removeCompletionJournal();

    const auto stored = nevo::files::readWholeFile(library.fileURL());
    if (!stored) throw nevo::files::FileError("The file could not be read.");
    const json document = json::parse(*stored);
    for (const json& r : document.at("recordings"))
        if (r.at("id") == draft.id.text()) return (std::cout << r.dump(2) << "\n", 0);
    throw nevo::files::FileError("The file could not be read.");
}

int runLaunch(const std::vector<std::string>& args) {
    if (args.size() != 1) return probe::exitUsage;
    const nevo::AnonymizationService service{fs::path(args[0])};
    const nevo::store::RecordingLibrary library{fs::path(args[0])};
    service.recoverInterruptedImport(library);
    json out = {{"recordings", json::array()}, {"staging", json::array()}};
    for (const nevo::Recording& r : library.load()) out["recordings"].push_back(r.id.text());
    std::vector<std::string> staging;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(service.stagingFolder(), ec))
        staging.push_back(e.path().filename().string());
    std::sort(staging.begin(), staging.end());
    for (const std::string& name : staging) out["staging"].push_back(name);
    return (std::cout << out.dump(2) << "\n", 0);
}

const probe::Registration importCommand("import", runImport, "import FILE ROOT [--name NAME]");
const probe::Registration launchCommand("launch", runLaunch, "launch ROOT");

}  // namespace
