// nevoscan-probe export KIND FILE START DURATION OUT: one research export of a window of FILE by
// its kind's raw value (see ExportKinds.h for the table of kinds). FILE is imported as the app
// imports it into a private Documents folder; the export's files or folders are copied into the
// new folder OUT under their own names, and {"kind": KIND, "artifacts": [{"title", "name"}]} is
// printed. An unknown KIND is a usage error that lists the kinds; an export's failure prints
// {"error": sentence}.
#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "ExportKinds.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "import/AnonymizationService.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace probe {

std::vector<ExportKind>& exportKinds() {
    static std::vector<ExportKind> all;
    return all;
}

const std::vector<nevo::SignalTrace>& ExportInput::traces() const {
    if (!traces_) {
        std::vector<std::int64_t> channels;
        for (const nevo::EDFChannel& c : header.signalChannels()) channels.push_back(c.index);
        const nevo::SignalDataReader reader(storedFile, header);
        traces_ = reader.read(channels, start, duration, cancel);
    }
    return *traces_;
}

nevo::ExportWindowContext ExportInput::windowContext() const {
    nevo::ExportWindowContext context;
    context.startTime = start;
    context.duration = duration;
    context.traces = traces();
    std::set<nevo::Uuid> visible;
    for (const nevo::ReviewAnnotation& a : recording.reviewAnnotations()) visible.insert(a.id);
    context.annotationOverlays =
        nevo::WaveformAnnotationOverlay::overlays(recording, visible, start, duration);
    return context;
}

}  // namespace probe

namespace {

namespace fs = std::filesystem;

void printKinds() {
    std::cerr << "kinds:";
    for (const probe::ExportKind& k : probe::exportKinds()) std::cerr << " " << k.kind;
    std::cerr << "\n";
}

int runExport(const std::vector<std::string>& args) {
    if (args.size() != 5) {
        std::cerr << "usage: nevoscan-probe export KIND FILE START DURATION OUT\n";
        printKinds();
        return probe::exitUsage;
    }
    const probe::ExportKind* kind = nullptr;
    for (const probe::ExportKind& k : probe::exportKinds())
        if (k.kind == args[0]) kind = &k;
    const std::optional<double> start = nevo::numbers::parseDouble(args[2]);
    const std::optional<double> duration = nevo::numbers::parseDouble(args[3]);
    if (!kind || !start || !duration) {
        std::cerr << (kind ? "START and DURATION must be numbers\n"
                           : "unknown export kind: " + args[0] + "\n");
        printKinds();
        return probe::exitUsage;
    }
    const fs::path out(args[4]);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(out, ec))) {
        std::cerr << "OUT must not exist yet: " << args[4] << "\n";
        return probe::exitUsage;
    }

    const nevo::files::ScopedTempDirectory documents("probe-export");
    probe::ExportInput input;
    input.documentsRoot = documents.path();
    input.start = *start;
    input.duration = *duration;
    std::vector<nevo::ResearchExportArtifact> artifacts;
    try {
        const nevo::AnonymizationService service{documents.path()};
        const nevo::PendingRecordingDraft draft = service.stageImport(args[1]);
        service.commitDraft(draft, draft.recording);
        service.removeCompletionJournal();
        input.recording = draft.recording;
        const std::optional<fs::path> stored = input.recording.fileURL(documents.path());
        if (!stored) throw nevo::files::FileError("The file could not be read.");
        input.storedFile = *stored;
        input.header = nevo::EDFParser::parseHeader(input.storedFile);
        artifacts = kind->write(input);
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }

    fs::create_directories(out);
    nlohmann::json printed = {{"kind", kind->kind}, {"artifacts", nlohmann::json::array()}};
    for (const nevo::ResearchExportArtifact& a : artifacts) {
        const fs::path name = a.url.filename();
        fs::copy(a.url, out / name, fs::copy_options::recursive);
        printed["artifacts"].push_back({{"title", a.title}, {"name", name.string()}});
        fs::remove_all(a.url, ec);
    }
    std::cout << printed.dump() << "\n";
    return 0;
}

const probe::Registration registration("export", runExport, "export KIND FILE START DURATION OUT");

}  // namespace
