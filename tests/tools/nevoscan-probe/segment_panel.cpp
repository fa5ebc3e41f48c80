// nevoscan-probe segment-panel FILE START END [--rate R] [CHANNEL_INDEX...]: the Export Segment
// panel opened on the file's raw recording with that range and those channels (every signal
// channel when none are given) and, with --rate, that lower rate chosen as it stands (not checked
// against the offered ones, so the plan's refusal shows): the rate options, the rate note, the
// summary lines and the plan, or the refusal, as JSON.
#include <iostream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "base/Numbers.h"
#include "exportpanels/SegmentExportPanel.h"
#include "signal/EDFParser.h"

namespace {

using namespace nevo;

// The file as the panel's application model: no saved runs and nothing saved.
class ProbeModel final : public exportpanels::ExportPanelAppModel {
public:
    explicit ProbeModel(std::filesystem::path file) : file_(std::move(file)) {}
    std::vector<PreprocessingRun> preprocessingRuns(const Uuid&) const override { return {}; }
    std::optional<Recording> currentRecording(const Uuid&) const override { return std::nullopt; }
    std::filesystem::path recordingFile(const Recording&) const override { return file_; }
    // The returned function holds its own copy of the path, so it can still be called after this
    // model is gone. The header is parsed at each call, and a parse error reaches whoever calls
    // it.
    std::function<EDFHeader()> headerRead(const Recording&) override {
        return [file = file_] { return EDFParser::parseHeader(file); };
    }
    // Reports failure through `done` before returning and ignores the record and the token, so no
    // export record is ever kept.
    void saveExportRecordInBackground(const LocalExportRecord&, const CancellationToken&,
                                      std::function<void(bool)> done) override {
        done(false);
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid&) const override { return std::nullopt; }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord&) override {
        return std::nullopt;
    }
    std::optional<std::string> activeError() const override { return std::nullopt; }

private:
    std::filesystem::path file_;
};

// Only the two rate-lowering kinds carry a factor. A plain copy leaves the switch and returns its
// kind alone, so readers of the JSON must not expect "factor" in every method.
nlohmann::json methodJson(const EDFSegmentPlan::Method& m) {
    switch (m.kind) {
        case EDFSegmentPlan::Method::Kind::lowPass:
            return {{"kind", "lowPass"}, {"factor", m.factor}};
        case EDFSegmentPlan::Method::Kind::keepEvery:
            return {{"kind", "keepEvery"}, {"factor", m.factor}};
        case EDFSegmentPlan::Method::Kind::copy:
            break;
    }
    return {{"kind", "copy"}};
}

nlohmann::json planJson(const EDFSegmentPlan& plan) {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : plan.channels)
        channels.push_back({{"index", c.index},
                            {"label", c.label},
                            {"sampleRate", c.sampleRate},
                            {"samplesPerRecord", c.samplesPerRecord},
                            {"method", methodJson(c.method)}});
    // "records" is the number of source records, not their list.
    nlohmann::json out{{"isBDF", plan.isBDF},
                       {"isDiscontinuous", plan.isDiscontinuous},
                       {"startSeconds", plan.startSeconds},
                       {"endSeconds", plan.endSeconds},
                       {"records", plan.sourceRecords.size()},
                       {"channels", channels}};
    // The key is present in every plan, with null when the plan has no target rate.
    out["targetSampleRate"] =
        plan.targetSampleRate ? nlohmann::json(*plan.targetSampleRate) : nlohmann::json();
    return out;
}

int runSegmentPanel(const std::vector<std::string>& args) {
    if (args.size() < 3) return probe::exitUsage;
    const std::optional<double> start = numbers::parseDouble(args[1]);
    const std::optional<double> end = numbers::parseDouble(args[2]);
    if (!start || !end) {
        std::cerr << "START and END must be numbers\n";
        return probe::exitUsage;
    }
    std::optional<double> rate;
    std::vector<std::int64_t> channels;
    // --rate may stand anywhere after END, and its value is consumed by the extra ++i; if
    // repeated, the last one wins. For example, "--rate 128 3 5" gives rate 128 and channels 3 and
    // 5. A --rate with nothing after it falls through to the channel index parse.
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--rate" && i + 1 < args.size()) {
            rate = numbers::parseDouble(args[++i]);
            if (!rate) return probe::exitUsage;
            continue;
        }
        const std::optional<std::int64_t> c = numbers::parseInteger(args[i]);
        if (!c) {
            std::cerr << "not a channel index: " << args[i] << "\n";
            return probe::exitUsage;
        }
        channels.push_back(*c);
    }
    // Declared outside the try block because the recording and the channel lists below are built
    // from it.
    EDFHeader header;
    try {
        header = EDFParser::parseHeader(args[0]);
    } catch (const std::exception& e) {
        return probe::printImportError(e.what());
    }
    Recording recording = probe::probeRecording(header);
    // Three bytes per sample mark BDF; any other width is treated as EDF.
    recording.format = header.bytesPerSample == 3 ? RecordingFormat::bdf : RecordingFormat::edf;
    // Record length times record count, so 600 records of 1 s give 600 s. That holds only without
    // gaps. With discontinuous segments the end of the last one counts instead: a start of 700 s
    // and a length of 100 s give 800 s.
    recording.durationSeconds = header.durationOfDataRecord * static_cast<double>(header.numberOfDataRecords);
    if (header.discontinuousSegments && !header.discontinuousSegments->empty())
        recording.durationSeconds = header.discontinuousSegments->back().startSeconds +
                                    header.discontinuousSegments->back().durationSeconds;
    // The recording has every signal channel selected, while the panel below receives just the
    // requested ones. The two lists are the same when no index was given.
    recording.selectedChannelIndexes = probe::channelsOrAll({}, header);

    exportpanels::ExportPanelContext context;
    context.model = std::make_shared<ProbeModel>(args[0]);
    context.executor = std::make_shared<SynchronousExecutor>();
    exportpanels::SegmentExportPanel panel(context, recording, probe::channelsOrAll(channels, header),
                                           std::nullopt, std::nullopt, std::nullopt, *start, *end);
    // The order matters: the panel is opened first, then the rate is set, and only then are the
    // notes, summary, plan and refusal read, so that whatever they derive from targetRate sees the
    // requested value.
    panel.appear();
    if (rate) panel.targetRate = *rate;

    nlohmann::json out;
    out["rateOptions"] = panel.rateOptions();
    nlohmann::json choices = nlohmann::json::array();
    for (const auto& c : panel.rateChoices()) choices.push_back({{"title", c.title}, {"rate", c.rate}});
    out["rateChoices"] = choices;
    out["rateNote"] = panel.rateNote();
    out["summaryLines"] = panel.summaryLines();
    out["originalRateTitle"] = panel.originalRateTitle();
    if (panel.headerError) out["headerError"] = *panel.headerError;
    // Two levels can be empty, the outer result and the plan inside it, and both must be present
    // before the key is written. Header error and refusal are likewise left out when absent, and a
    // refusal still exits with 0 because it is a result of the command.
    if (const auto plan = panel.segmentPlan(); plan && plan->plan) out["plan"] = planJson(*plan->plan);
    if (const auto refusal = panel.refusal()) out["refusal"] = *refusal;
    std::cout << out.dump(2) << "\n";
    return 0;
}

const probe::Registration registration("segment-panel", runSegmentPanel,
                                       "segment-panel FILE START END [--rate R] [CHANNEL_INDEX...]");

}  // namespace
