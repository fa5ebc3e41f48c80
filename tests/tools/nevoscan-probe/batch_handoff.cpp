// nevoscan-probe batch-handoff OUT FILE START DURATION [FILE START DURATION ...]: imports each FILE
// as the app does and builds the Ultimate Research Handoff Package of those windows (window ids
// "w1", "w2", ... in argument order; every signal channel, Raw, values in microvolts, no PSD) into
// the new folder OUT twice: a first run cancelled as soon as its first item is checkpointed, then
// a resumed run given the first run's generated items. Prints
// {"first": RUN, "resumed": RUN, "reusedUntouched": bool} where RUN is
// {"statuses": [...], "packageKind": text, "loads": n} and reusedUntouched says that every child
// of the first run kept its item and its manifest file's modification time.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Command.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "export/handoff/UltimateBatchHandoff.h"
#include "import/AnonymizationService.h"
#include "model/trace/VoltageUnits.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace {

namespace fs = std::filesystem;
using namespace nevo;
using namespace nevo::ResearchExportEngine;

// One imported FILE argument. The file is the stored copy under the temporary Documents folder and
// the header is parsed from that copy, so an entry is usable only while that folder exists.
struct Imported {
    Recording recording;
    fs::path file;
    EDFHeader header;
};

nevo::json::Json runSummary(const BatchResearchHandoffManifest& manifest, int loads) {
    nevo::json::Json statuses = nevo::json::Json::array();
    for (const auto& item : manifest.items) statuses.push_back(std::string(enums::toRaw(item.status)));
    nevo::json::Json out = nevo::json::Json::object();
    out["statuses"] = statuses;
    out["packageKind"] = manifest.packageKind;
    out["loads"] = loads;
    return out;
}

// Reads the manifest back from disk, so the summary compares what each run really wrote rather
// than what generate returned.
BatchResearchHandoffManifest readManifest(const fs::path& root) {
    const std::optional<std::string> text = files::readWholeFile(root / "batch-manifest.json");
    if (!text) throw files::FileError("The file could not be read.");
    return nevo::json::decode<BatchResearchHandoffManifest>(nevo::json::parse(*text));
}

int runBatchHandoff(const std::vector<std::string>& args) {
    // OUT plus whole triples: 4 or 7 arguments pass, while 5 fails because (5 - 1) % 3 is 1. At
    // least one window is therefore certain, which windows.front() below depends on.
    if (args.size() < 4 || (args.size() - 1) % 3 != 0) {
        std::cerr
            << "usage: nevoscan-probe batch-handoff OUT FILE START DURATION [FILE START DURATION ...]\n";
        return probe::exitUsage;
    }
    const fs::path out(args[0]);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link at OUT also counts as existing.
    if (fs::exists(fs::symlink_status(out, ec))) {
        std::cerr << "OUT must not exist yet: " << args[0] << "\n";
        return probe::exitUsage;
    }
    // Declared outside the try block so that the stored copies outlive both runs; load reads them
    // again each time it is called.
    const files::ScopedTempDirectory documents("probe-batch");
    try {
        const AnonymizationService service{documents.path()};
        // std::map keeps its elements in place when others are inserted, so the pointers held in
        // byId stay valid as more files are imported.
        std::map<std::string, Imported> imported;
        std::map<Uuid, const Imported*> byId;
        std::vector<Recording> recordings;
        std::vector<BatchHandoffWindowDefinition> windows;
        for (std::size_t at = 1; at < args.size(); at += 3) {
            const std::optional<double> start = numbers::parseDouble(args[at + 1]);
            const std::optional<double> duration = numbers::parseDouble(args[at + 2]);
            if (!start || !duration) {
                std::cerr << "START and DURATION must be numbers\n";
                return probe::exitUsage;
            }
            // The key is the argument's text. FILE 0 10 FILE 10 10 imports once and yields windows
            // w1 and w2 of one recording, whereas two spellings of the same path are imported
            // separately.
            auto found = imported.find(args[at]);
            if (found == imported.end()) {
                const PendingRecordingDraft draft = service.stageImport(args[at]);
                service.commitDraft(draft, draft.recording);
                service.removeCompletionJournal();
                Imported entry;
                entry.recording = draft.recording;
                const std::optional<fs::path> stored = entry.recording.fileURL(documents.path());
                if (!stored) throw files::FileError("The file could not be read.");
                entry.file = *stored;
                entry.header = EDFParser::parseHeader(entry.file);
                found = imported.emplace(args[at], std::move(entry)).first;
                // Points at the element inside the map, since the local entry has been moved from
                // and is about to go out of scope.
                byId.emplace(found->second.recording.id, &found->second);
                recordings.push_back(found->second.recording);
            }
            const Imported& source = found->second;
            BatchHandoffWindowDefinition window;
            // Drawn once, before either run, so the first and the resumed run receive identical
            // window definitions.
            window.id = Uuid::random();
            window.recordingId = source.recording.id;
            window.recordingAnonymizedId = source.recording.anonymizedRecordingId;
            // The size is taken before this window is appended, hence the + 1: the first window is
            // w1.
            window.windowId = "w" + std::to_string(windows.size() + 1);
            window.windowLabel = window.windowId;
            window.startSeconds = *start;
            window.durationSeconds = *duration;
            window.channelMode = BatchHandoffChannelMode::commonChannels;
            std::vector<std::int64_t> indexes;
            for (const EDFChannel& c : source.header.signalChannels()) {
                window.selectedChannels.push_back(c.label);
                indexes.push_back(c.index);
            }
            // Filled in the same loop as selectedChannels, so both lists have the same order and
            // length. load dereferences this optional and needs it set.
            window.selectedChannelIndexes = indexes;
            windows.push_back(std::move(window));
        }

        int loads = 0;
        // Supplies the samples of one window on demand. The counter goes up before the read, so a
        // load that is cancelled or fails partway still counts.
        const auto load = [&](const BatchHandoffWindowDefinition& w, const CancellationToken& cancel) {
            ++loads;
            const Imported& source = *byId.at(w.recordingId);
            BatchResearchHandoffInput input;
            input.recording = source.recording;
            input.window = w;
            input.context.startTime = w.startSeconds;
            input.context.duration = w.durationSeconds;
            input.context.traces = normalizeTracesToMicrovolts(
                SignalDataReader(source.file, source.header)
                    .read(*w.selectedChannelIndexes, w.startSeconds, w.durationSeconds, cancel));
            return input;
        };
        ResearchHandoffBundleOptions options;
        options.includePSDAnalysis = false;
        // Fixes everything the two runs have in common; only the previous items, the checkpoint
        // callback and the cancellation token differ. The start and duration passed on are those
        // of the first window, though each window carries its own.
        const auto generate = [&](const std::vector<BatchResearchHandoffItem>& previous,
                                  const BatchItemCheckpoint& checkpoint, const CancellationToken& cancel) {
            return ResearchExportEngine::generateUltimateBatchHandoff(
                recordings, windows, BatchHandoffWindowMode::manualList, windows.front().startSeconds,
                windows.front().durationSeconds, BatchHandoffSourceMode::raw,
                BatchHandoffChannelMode::commonChannels, std::nullopt, out, previous, options, checkpoint,
                load, cancel);
        };

        // The checkpoint callback cancels the very token its own run was given, which interrupts
        // that run after its first checkpointed item. The resumed run gets a separate default
        // token and is not affected.
        CancellationSource firstCancel;
        generate(
            {}, [&](const BatchResearchHandoffItem&) { firstCancel.cancel(); }, firstCancel.token());
        const BatchResearchHandoffManifest first = readManifest(out);
        // Saved before the counter is reset. If the first run loads once and the resumed run
        // twice, the summary shows 1 and 2, not 1 and 3.
        const int firstLoads = loads;
        std::vector<BatchResearchHandoffItem> previous;
        std::map<Uuid, fs::file_time_type> written;
        for (const auto& item : first.items)
            if (item.status == BatchHandoffItemStatus::generated && item.manifestRelativePath) {
                previous.push_back(item);
                // The modification time must be recorded before the second run, otherwise a
                // rewritten manifest would be compared with itself.
                written[item.id] = fs::last_write_time(out / *item.manifestRelativePath);
            }

        loads = 0;
        generate(previous, {}, {});
        const BatchResearchHandoffManifest resumed = readManifest(out);
        // Starts false when the first run left no generated item, so an empty comparison is not
        // reported as successful reuse.
        bool untouched = !previous.empty();
        for (const auto& item : previous) {
            // Compares whole items rather than ids, so an item that differs under its equality
            // operator counts as not kept.
            const bool kept =
                std::find(resumed.items.begin(), resumed.items.end(), item) != resumed.items.end();
            // Short-circuits: once one item fails, no further file times are read, and a
            // manifest's time is looked up only if its item was kept.
            untouched = untouched && kept &&
                        fs::last_write_time(out / *item.manifestRelativePath) == written[item.id];
        }

        nevo::json::Json summary = nevo::json::Json::object();
        summary["first"] = runSummary(first, firstLoads);
        summary["resumed"] = runSummary(resumed, loads);
        summary["reusedUntouched"] = untouched;
        std::cout << nevo::json::serialize(summary, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration registration("batch-handoff", runBatchHandoff,
                                       "batch-handoff OUT FILE START DURATION [FILE START DURATION ...]");

}  // namespace
