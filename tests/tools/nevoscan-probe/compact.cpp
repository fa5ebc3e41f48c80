// The compact layout's rules for the oracle checks.
//
// nevoscan-probe compact-time-texts COUNT STEP: the clock, tenths, duration and spoken texts of
// k × STEP for k = 0 ... COUNT, as one SHA-256 per function over the texts each followed by "\n";
// then the texts of the special values named on standard input ({"special": ["nan", "-inf",
// "1e300", ...], "parse": [text, ...]}) and the typed-time reading of each parse text.
// Prints {"digests": {...}, "special": {value: {...}}, "parse": [seconds or null, ...]}.
//
// nevoscan-probe compact-preview FILE PLACE WIDTH HEIGHT [CHANNEL_INDEX...]: the recording page's
// preview of the file (every signal channel selected unless given) at the place: the window start,
// the loaded traces in µV and the polylines a WIDTH × HEIGHT drawing makes of them.
//
// nevoscan-probe compact-history ROOT: the data and processing history of a fixed saved run,
// shared as text and as JSON into folders under ROOT. Prints {"text", "json"} file paths and the
// provenance's fields the check compares.
//
// nevoscan-probe compact-csv CSV OUTPUT [AUX 0|1]: the CSV sheet's defaults and conversion plan
// for the file, converted to OUTPUT. Prints the plan and the converter's report.
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "base/Numbers.h"
#include "base/Sha256.h"
#include "compact/home/PhoneCSVImport.h"
#include "compact/recording/PhoneRecordingPreview.h"
#include "compact/recording/PhoneSavedRun.h"
#include "import/CSVConversion.h"
#include "kit/PhoneTimeTexts.h"
#include "signal/EDFParser.h"
#include "signal/WaveformWindowCache.h"

namespace {

using nlohmann::json;

double valueOf(const std::string& text) {
    if (text == "nan") return std::nan("");
    if (text == "inf") return INFINITY;
    if (text == "-inf") return -INFINITY;
    return nevo::numbers::parseDouble(text).value_or(0);
}

int runTimeTexts(const std::vector<std::string>& args) {
    if (args.size() < 2) return probe::exitUsage;
    const auto count = nevo::numbers::parseInteger(args[0]);
    const auto step = nevo::numbers::parseDouble(args[1]);
    if (!count || !step) return probe::exitUsage;
    nevo::Sha256 clock, tenths, duration, spoken;
    for (std::int64_t k = 0; k <= *count; ++k) {
        const double x = static_cast<double>(k) * *step;
        clock.update(nevo::kit::phoneClockText(x) + "\n");
        tenths.update(nevo::kit::phoneClockTenthsText(x) + "\n");
        duration.update(nevo::kit::phoneDurationText(x) + "\n");
        spoken.update(nevo::kit::phoneSpokenTimeText(x) + "\n");
    }
    json request = json::parse(std::cin, nullptr, false);
    if (request.is_discarded()) request = json::object();
    json out = {{"digests",
                 {{"clock", clock.finishHex()},
                  {"tenths", tenths.finishHex()},
                  {"duration", duration.finishHex()},
                  {"spoken", spoken.finishHex()}}}};
    json special = json::object();
    for (const auto& name : request.value("special", json::array())) {
        const double x = valueOf(name.get<std::string>());
        special[name.get<std::string>()] = {{"clock", nevo::kit::phoneClockText(x)},
                                            {"tenths", nevo::kit::phoneClockTenthsText(x)},
                                            {"duration", nevo::kit::phoneDurationText(x)},
                                            {"spoken", nevo::kit::phoneSpokenTimeText(x)}};
    }
    out["special"] = special;
    json parsed = json::array();
    for (const auto& text : request.value("parse", json::array())) {
        const auto seconds = nevo::kit::parsePhoneClockText(text.get<std::string>());
        parsed.push_back(seconds ? json(*seconds) : json(nullptr));
    }
    out["parse"] = parsed;
    std::cout << out.dump() << "\n";
    return 0;
}

int runPreview(const std::vector<std::string>& args) {
    if (args.size() < 4) return probe::exitUsage;
    const auto place = nevo::numbers::parseDouble(args[1]);
    const auto width = nevo::numbers::parseDouble(args[2]);
    const auto height = nevo::numbers::parseDouble(args[3]);
    if (!place || !width || !height) return probe::exitUsage;
    const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
    nevo::Recording recording = probe::probeRecording(header);
    recording.durationSeconds = static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
    std::vector<std::int64_t> selected;
    for (std::size_t i = 4; i < args.size(); ++i)
        selected.push_back(nevo::numbers::parseInteger(args[i]).value_or(-1));
    recording.selectedChannelIndexes = probe::channelsOrAll(selected, header);

    nevo::WaveformWindowCache cache;
    const double start = nevo::compact::preview::windowStart(recording, *place);
    const auto traces = nevo::compact::preview::loadPreview(recording, args[0], header, start, cache);
    json out = {{"start", start}, {"traces", json::array()}, {"polylines", json::array()}};
    for (const auto& t : traces)
        out["traces"].push_back({{"index", t.channelIndex},
                                 {"label", t.label},
                                 {"rate", t.sampleRate},
                                 {"startTime", t.startTime},
                                 {"samples", t.samples}});
    for (const auto& line : nevo::compact::preview::previewPolylines(
             traces, start, nevo::compact::preview::kWindowSeconds, *width, *height))
        out["polylines"].push_back({{"colour", line.colour}, {"xs", line.xs}, {"ys", line.ys}});
    std::cout << out.dump() << "\n";
    return 0;
}

int runHistory(const std::vector<std::string>& args) {
    if (args.empty()) return probe::exitUsage;
    nevo::AnalysisProvenance p;
    p.appName = "EEG Nevoscan";
    p.appVersion = "1.2.0";
    p.recordingAnonymizedId = "QVR-7K2M/2";
    p.selectedChannels = {"Fp1", "Fp2", "C3"};
    p.analysisModule = nevo::ResearchAnalysisKind::spectrogram;
    p.startTime = 12.5;
    p.duration = 30;
    p.sampleRateSummary = "256 Hz";
    p.montageReferenceState = "Average reference";
    p.filterDownsampleState =
        "Band-pass 1\xE2\x80\x93"
        "30 Hz";
    p.algorithm = "Short-time Fourier transform";
    p.welchSegmentLength = "512 samples";
    p.overlap = "50% (Welch)";
    p.windowTaper = "hann";
    p.fftLength = "512";
    p.frequencyResolution = "0.5 Hz";
    p.bandDefinitions = {"Delta: 1-4 Hz", "Alpha: 8-13 Hz"};
    p.infraslowWarning = "";
    p.preprocessingRunId = *nevo::Uuid::parse("00000000-0000-4000-8000-0000000000AB");
    p.preprocessingRunName = "Clean \"A\"";
    p.preprocessingSteps = std::vector<std::string>{"High-pass 0.5 Hz"};
    p.dspImplementationVersion = "stft-2";
    p.disclaimer = "Research use only.";
    p.dataSource = nevo::AnalysisDataSourceSnapshot::raw();
    p.createdAt = *nevo::Timestamp::fromCivil(2025, 3, 4, 9, 12, 0);
    const nevo::Timestamp savedAt = *nevo::Timestamp::fromCivil(2025, 3, 4, 9, 30, 0);
    const nevo::compact::history::Page page(p, savedAt, std::nullopt, savedAt, {"UTC"});
    const auto text = page.writeShareFile(false, std::filesystem::path(args[0]));
    const auto jsonFile = page.writeShareFile(true, std::filesystem::path(args[0]));
    json out = {{"text", text.string()},
                {"json", jsonFile.string()},
                {"stem", page.fileStem()},
                {"expected",
                 {{"recordingAnonymizedId", p.recordingAnonymizedId},
                  {"preprocessingRunName", *p.preprocessingRunName},
                  {"preprocessingRunId", p.preprocessingRunId->text()},
                  {"createdAt", p.createdAt.text()},
                  {"startTime", p.startTime},
                  {"filterDownsampleState", p.filterDownsampleState}}}};
    std::cout << out.dump() << "\n";
    return 0;
}

int runCSV(const std::vector<std::string>& args) {
    if (args.size() < 2) return probe::exitUsage;
    const nevo::CSVImport::Inspection inspection = nevo::CSVImport::inspect(args[0]);
    nevo::compact::PhoneCSVImport sheet(inspection);
    sheet.setDefaults();
    if (args.size() > 2) sheet.setIncludeAux(args[2] == "1");
    const auto plan = sheet.conversionPlan();
    if (!plan) return probe::printImportError("no conversion plan");
    const auto report = nevo::CSVImport::convert(args[0], inspection, plan->channels, plan->unit,
                                                 plan->includeDetections, plan->sampleRate, args[1]);
    json channels = json::array();
    for (const auto& c : plan->channels) channels.push_back({{"column", c.columnIndex}, {"label", c.label}});
    json out = {{"title", sheet.title()},
                {"rateSummary", sheet.rateSummary()},
                {"sampleRate", plan->sampleRate},
                {"unit", std::string(toRaw(plan->unit))},
                {"channels", channels},
                {"labels", report.labels},
                {"storedSamples", report.storedSamples},
                {"format", std::string(toRaw(report.format))}};
    std::cout << out.dump() << "\n";
    return 0;
}

const probe::Registration timeTexts("compact-time-texts", runTimeTexts,
                                    "compact-time-texts COUNT STEP < REQUEST");
const probe::Registration preview("compact-preview", runPreview,
                                  "compact-preview FILE PLACE WIDTH HEIGHT [CHANNEL_INDEX...]");
const probe::Registration historyShare("compact-history", runHistory, "compact-history ROOT");
const probe::Registration csv("compact-csv", runCSV, "compact-csv CSV OUTPUT [AUX 0|1]");

}  // namespace
