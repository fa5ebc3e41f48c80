// nevoscan-probe page "Recording Overview" FILE START DURATION [CHANNEL_INDEX...]: the Recording
// Overview page run headless over Raw data of FILE as the wide layout has it (opened on the custom
// segment START + DURATION with the given channels, every signal channel without), computed once.
// Prints its status, subtitle, analysed-channels line, notices, headline, summary, notes, time
// columns (caption, table, note, footnotes), parameter rows, run summary and the overview record
// ("analysis", absent before a result) as JSON.
#include <clocale>
#include <iostream>
#include <memory>

#include "Command.h"
#include "analysispages/RecordingOverviewPage.h"
#include "base/Executor.h"
#include "base/json/Json.h"
#include "signal/EDFParser.h"

namespace probe {

namespace {

using nevo::json::Json;
namespace pages = nevo::analysispages;
namespace ov = nevo::analysispages::overview;

class OverviewProbeModel final : public pages::AnalysisPageAppModel {
public:
    OverviewProbeModel(std::filesystem::path file, nevo::EDFHeader header)
        : file_(std::move(file)), header_(std::move(header)) {}
    // Returns a reference, so the list has to live in the model; nothing fills runs_, and the page
    // therefore sees no runs.
    const std::vector<nevo::PreprocessingRun>& preprocessingRuns() const override { return runs_; }
    nevo::EDFHeader header(const nevo::Recording&) override { return header_; }
    std::filesystem::path recordingFile(const nevo::Recording&) const override { return file_; }
    std::vector<nevo::ExcludedAnalysisWindow> excludedWindows(const nevo::Uuid&) const override { return {}; }
    // The record is dropped and false is returned, so a probe run stores nothing through this
    // model.
    bool saveAnalysisRun(const nevo::AnalysisRunRecord&) override { return false; }
    bool saveExportRecord(const nevo::LocalExportRecord&) override { return false; }
    std::optional<nevo::LocalExportRecord> exportRecord(const nevo::Uuid&) const override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> savedExportURL(const nevo::LocalExportRecord&) override {
        return std::nullopt;
    }

private:
    std::filesystem::path file_;
    nevo::EDFHeader header_;
    std::vector<nevo::PreprocessingRun> runs_;
};

}  // namespace

int runOverviewPage(const std::vector<std::string>& args) {
    // args[0] is the page name and args[1] the file, so START and DURATION sit at 2 and 3 and
    // channel indexes begin at 4.
    const auto window = windowArguments(args, 2, 4);
    if (!window) {
        std::cerr
            << "usage: nevoscan-probe page \"Recording Overview\" FILE START DURATION [CHANNEL_INDEX...]\n";
        return exitUsage;
    }
    std::setlocale(LC_ALL, "");
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[1]);
        nevo::Recording recording = probeRecording(header);
        recording.displayName = "probe";
        // Length without gaps: 600 records of 0.5 s give 300 s. The cast makes the multiplication
        // run in floating point.
        recording.durationSeconds =
            static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
        // With gaps, records times record length counts only the recorded time, so the end of the
        // last segment is used instead. Segments at 0-100 s and 150-250 s hold 200 s of data, but
        // the recording ends at 250 s. This reads only the last entry and so relies on the
        // segments being in time order.
        if (header.discontinuousSegments && !header.discontinuousSegments->empty()) {
            const auto& last = header.discontinuousSegments->back();
            recording.durationSeconds = last.startSeconds + last.durationSeconds;
            recording.recordedSegments = header.discontinuousSegments;
        }
        nevo::AnalysisLaunchContext context;
        context.recording = recording;
        context.origin = nevo::AnalysisLaunchOrigin::analysisTab;
        context.visibleStart = window->start;
        context.visibleDuration = window->duration;
        context.initialChannelIndexes = channelsOrAll(window->channels, header);
        context.scopeKind = nevo::ResearchScopeKind::customSegment;

        pages::AnalysisPageContext host;
        host.model = std::make_shared<OverviewProbeModel>(args[1], header);
        // The results are read straight after appear() with no wait, so the computation has to
        // finish inside that call; an executor that deferred the work would leave the status and
        // analysis unfinished when they are read.
        host.executor = std::make_shared<nevo::SynchronousExecutor>();
        const auto page = pages::RecordingOverviewPage::make(context, std::nullopt, host);
        page->appear();

        const auto status = page->status();
        Json out = Json::object();
        out["module"] = args[0];
        out["title"] = std::string(ov::kTitle);
        out["status"] = {{"kind", std::string(toRaw(status.kind))},
                         {"title", status.title},
                         {"phase", status.phase},
                         {"message", status.message}};
        out["subtitle"] = page->subtitle();
        out["analyzedChannels"] = page->analyzedChannelsText();
        Json notices = Json::array();
        for (const auto& n : page->notices())
            notices.push_back({{"text", n.text}, {"identifier", n.identifier}});
        out["notices"] = notices;
        out["inlineWarnings"] = page->inlineWarnings();
        // Without a result the keys from here to "runSummary" are left out and the exit code is
        // still 0, so a reader has to look at "status" to tell why.
        if (const auto& analysis = page->analysis()) {
            out["analysis"] = nevo::json::encode(*analysis);
            // Takes the length of the whole recording worked out above, not the length of the
            // analysed window.
            out["headline"] = ov::overviewHeadline(*analysis, recording.durationSeconds);
            out["summary"] = ov::overviewSummaryText(*analysis);
            Json notes = Json::array();
            for (const auto& n : ov::overviewNotes(*analysis)) notes.push_back(n.text);
            out["notes"] = notes;
            const auto columns = ov::overviewTimeColumns(*analysis);
            Json lines = Json::array();
            for (const auto& r : columns.table.rows)
                lines.push_back({{"name", r.name}, {"values", r.values}});
            out["timeColumns"] = {{"caption", columns.caption},
                                  {"rows", lines},
                                  {"note", columns.note.value_or("")},
                                  {"footnotes", columns.footnotes}};
            Json rows = Json::array();
            // Rows are written as [label, value] pairs in an array, which keeps their order and
            // any repeated label; an object keyed by label would not.
            for (const auto& [label, value] : page->parameterRows())
                rows.push_back(Json::array({label, value}));
            out["parameters"] = rows;
            out["runSummary"] = ov::overviewRunSummary(*analysis);
        }
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        // Only user-facing errors become the printed error; an exception of another type leaves
        // this function.
        return printImportError(e.what());
    }
}

}  // namespace probe
