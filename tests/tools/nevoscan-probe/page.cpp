// nevoscan-probe page MODULE FILE START DURATION [CHANNEL_INDEX...]: an analysis module page run
// headless over a Raw window of FILE, as the wide layout has it: opened from the analysis tab on
// the custom segment START + DURATION with the given channels (every signal channel without),
// computed once. Prints its status, title, subtitle, analysed-channels line, notices, status line,
// result table, parameter rows, per-channel metric rows and the charts' spoken texts as JSON, with
// the completed result record ("analysis", absent before a result). MODULE is the module's title:
// "Time-Domain Signal Metrics", "Recording Overview" (page_overview.cpp), "Power Spectral Analysis", whose
// five views' tables are printed by view title ("views") with its parameter rows and the plot's readouts of
// the 8 to 13 Hz band and of a tap at 10 Hz ("readouts"), "Band Power Timeline" / "Time-Frequency
// Analysis", whose page prints its per-channel bin tables in both display modes, its parameter rows, figure
// texts and heat-map columns instead, or "Aperiodic / Spectral Slope Analysis", whose page prints its slope
// table, fit rows and parameter rows, or "Spectrogram" (the parameter rows, each heat map's axis
// summary, the saved run's summary and figure settings; with --heatmaps=DIR each channel's heat map
// as the page draws it, 600 points wide at one pixel per point, is written to DIR/<index>.png and
// "heatmapPlot" gives the cells' rectangle), or "Channel Group Band Power Comparison" (its construction
// defaults: one group of the given channels, Windows A and B; the windows, the channel values, each
// group summary with its five cells, and the saved run's summary). The process takes its locale from the
// environment (as the application does), so the texts can be checked under a decimal-comma locale.
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "Command.h"
#include "analysispages/AnalysisCatalogue.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "analysispages/PowerSpectrumPage.h"
#include "analysispages/PsdPlotState.h"
#include "analysispages/SpectrogramPage.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "analysispages/AperiodicSpectralSlopePage.h"
#include "analysispages/BandPowerTimelinePage.h"
#include "export/engine/TimelineFigureContract.h"
#include "figures/TimelineCharts.h"
#include "base/Executor.h"
#include "base/json/Json.h"
#include "figures/FigureFiles.h"
#include "figures/SpectrogramHeatmap.h"
#include "figures/TimeDomainCharts.h"
#include "signal/EDFParser.h"

namespace {

using nevo::json::Json;
namespace pages = nevo::analysispages;

// Reports to stderr so that stdout carries nothing but JSON, and hands back the exit code so
// callers can write "return usage()". runPage comes here for fewer than four arguments, a module
// name that does not parse and window arguments that are refused.
int usage() {
    std::cerr << "usage: nevoscan-probe page MODULE FILE START DURATION [CHANNEL_INDEX...]\n";
    return probe::exitUsage;
}

// The file itself, its header and nothing saved before.
class ProbeModel final : public pages::AnalysisPageAppModel {
public:
    // Both arguments are taken by value and moved in, so the model owns its path and header and
    // does not depend on locals of runPage, which shares the model with the page through the host.
    ProbeModel(std::filesystem::path file, nevo::EDFHeader header)
        : file_(std::move(file)), header_(std::move(header)) {}
    // Returns a reference, so there has to be a member behind it that lives as long as the model.
    // Nothing adds to runs_, so the list stays empty.
    const std::vector<nevo::PreprocessingRun>& preprocessingRuns() const override { return runs_; }
    // The recording passed in is ignored here and in recordingFile: whatever recording is asked
    // about, the answer is the one file given on the command line. One model therefore serves one
    // file.
    nevo::EDFHeader header(const nevo::Recording&) override { return header_; }
    std::filesystem::path recordingFile(const nevo::Recording&) const override { return file_; }
    std::vector<nevo::ExcludedAnalysisWindow> excludedWindows(const nevo::Uuid&) const override { return {}; }
    const std::vector<nevo::AnalysisParameterPreset>& analysisParameterPresets() const override {
        return presets_;
    }
    // Stores nothing and answers false, as saveExportRecord does, so a probe run leaves no saved
    // record behind. The computed result reaches the output through the page's analysis() instead.
    bool saveAnalysisRun(const nevo::AnalysisRunRecord&) override { return false; }
    bool saveExportRecord(const nevo::LocalExportRecord&) override { return false; }
    // Finds no record for any id, in keeping with saveExportRecord, which keeps none.
    std::optional<nevo::LocalExportRecord> exportRecord(const nevo::Uuid&) const override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> savedExportURL(const nevo::LocalExportRecord&) override {
        return std::nullopt;
    }

private:
    std::filesystem::path file_;
    nevo::EDFHeader header_;
    // This and presets_ are never filled; they exist to give the reference-returning getters
    // something that outlives the call.
    std::vector<nevo::PreprocessingRun> runs_;
    std::vector<nevo::AnalysisParameterPreset> presets_;
};

// Writes each row as a two-element array, so two rows with the same label both survive, where an
// object keyed by label would keep one. Json::array is spelled out because plain brace lists of
// string-led pairs, as used elsewhere here, turn into objects.
Json rows(const std::vector<pages::TextRow>& rows) {
    Json out = Json::array();
    for (const auto& [label, value] : rows) out.push_back(Json::array({label, value}));
    return out;
}

// The column descriptions and the row values go out as separate arrays, both in the table's own
// order. A missing turnedTitle is written as an empty string, so the key is always present but a
// reader cannot tell a missing title from an empty one.
Json tableJson(const nevo::AnalysisResultTable& table) {
    Json columns = Json::array();
    for (const auto& c : table.columns) columns.push_back({{"title", c.title}, {"isText", c.isText}});
    Json body = Json::array();
    for (const auto& r : table.rows) body.push_back({{"name", r.name}, {"values", r.values}});
    return {{"rowTitle", table.rowTitle},
            {"turnedTitle", table.turnedTitle.value_or("")},
            {"columns", columns},
            {"rows", body}};
}

// Gives null when the plot has no readout, so the keys "band" and "tap" appear in the output
// either way.
Json readoutJson(const std::optional<pages::PsdPlotState::Readout>& readout) {
    if (!readout) return nullptr;
    Json rows = Json::array();
    // Runs by index because rows and lines are parallel lists: lines[i] is the text for rows[i].
    // The loop is bounded by rows alone, so lines must hold at least as many entries.
    for (std::size_t i = 0; i < readout->rows.size(); ++i) {
        const auto& r = readout->rows[i];
        rows.push_back({{"channelLabel", r.channelLabel},
                        {"frequency", r.frequency},
                        {"logPower", r.logPower},
                        {"isAvailable", r.isAvailable},
                        {"line", readout->lines[i]}});
    }
    return {{"header", readout->header}, {"rows", rows}};
}

// Unlike the other page helpers, which return their JSON to runPage for printing, this one writes
// the output itself and returns the exit code. The page is opened on the full spectrum and then
// stepped through its views once a result exists.
int printSpectrumPage(const std::string& module, const nevo::AnalysisLaunchContext& context,
                      const pages::AnalysisPageContext& host) {
    const auto page = pages::PowerSpectrumPage::make(context, pages::PowerSpectrumSubanalysis::fullSpectrum,
                                                     true, std::nullopt, host);
    // Must come before any read of the page: appear() sets the computation going, and the status
    // is taken right after it with no waiting. That relies on the synchronous executor runPage
    // puts in the host.
    page->appear();
    const auto status = page->status();
    Json out = Json::object();
    out["module"] = module;
    out["processDecimalPoint"] = std::string(std::localeconv()->decimal_point);
    out["title"] = page->title();
    out["status"] = {{"kind", std::string(toRaw(status.kind))},
                     {"title", status.title},
                     {"phase", status.phase},
                     {"message", status.message}};
    out["subtitle"] = page->subtitle();
    out["analyzedChannels"] = page->analyzedChannelsText();
    Json notices = Json::array();
    for (const auto& n : page->notices()) notices.push_back(n.text);
    out["notices"] = notices;
    out["inlineWarnings"] = page->cycle().inlineWarnings;
    out["statusLine"] = page->statusLine().messages;
    // Without a result the status, notices and warnings above are still printed, while analysis,
    // views, parameters, runSummary and readouts are all left out. A reader should test for the
    // "analysis" key before using the others.
    if (const auto& analysis = page->analysis()) {
        out["analysis"] = nevo::json::encode(*analysis);
        Json views = Json::object();
        for (const auto view : pages::psd::kAllSubanalyses) {
            // tableCards() takes no view argument and answers for the view set on the page, so the
            // view has to be switched before the cards are read. The page is left on the last view
            // of the list afterwards.
            page->setView(view);
            Json cards = Json::array();
            for (const auto& card : page->tableCards()) {
                Json notes = Json::array();
                for (const auto& note : card.notes) notes.push_back(note.text);
                cards.push_back({{"title", card.title},
                                 {"caption", card.caption},
                                 {"table", tableJson(card.table)},
                                 {"notes", notes}});
            }
            views[std::string(pages::toRaw(view))] = cards;
        }
        out["views"] = views;
        out["parameters"] = rows(pages::psd::spectrumParameterRows(analysis->parameters));
        out["runSummary"] = pages::psd::runSummary(*analysis);
        // A plot state of the probe's own, separate from the page, so the selection and tap set
        // below change nothing the page reports. The readouts are worked out from the finished
        // channel results, with no second computation.
        pages::PsdPlotState plot;
        plot.selection = nevo::figures::FrequencyRange{8, 13};
        Json readouts = Json::object();
        readouts["band"] = readoutJson(plot.readout(analysis->channelResults));
        // The same plot state serves both readouts, so the 8 to 13 Hz selection is cleared before
        // the tap is set; otherwise the second readout would be asked for with both in place.
        plot.selection.reset();
        plot.readoutFrequency = 10;
        readouts["tap"] = readoutJson(plot.readout(analysis->channelResults));
        out["readouts"] = readouts;
    }
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

// Shared by the timeline and aperiodic pages. The unqualified toRaw is found through the namespace
// of the type of status.kind, so it keeps working only while that function sits beside its enum.
Json statusJson(const pages::AnalysisWorkspaceStatus& status) {
    return {{"kind", std::string(toRaw(status.kind))},
            {"title", status.title},
            {"phase", status.phase},
            {"message", status.message}};
}

// Serves two modules with one page type, the kind telling them apart. Returns the JSON instead of
// printing it; if there is no result, the object stops after the warnings and has no "analysis",
// "parameters" or "modes".
Json timelinePage(const std::string& title, const nevo::AnalysisLaunchContext& context,
                  const pages::AnalysisPageContext& host) {
    // Dereferenced without a test, so the title must be one that parses as an analysis kind.
    // runPage calls this just for the band power timeline and time-frequency modules; a further
    // module sent here needs a title this parser knows too.
    const auto kind = *nevo::parseResearchAnalysisKind(title);
    const auto page = pages::BandPowerTimelinePage::make(context, kind, std::nullopt, host);
    page->appear();
    Json out = Json::object();
    out["module"] = title;
    out["processDecimalPoint"] = std::string(std::localeconv()->decimal_point);
    out["title"] = page->title();
    out["status"] = statusJson(page->status());
    out["subtitle"] = page->subtitle();
    out["analyzedChannels"] = page->analyzedChannelsText();
    out["inlineWarnings"] = page->cycle().inlineWarnings;
    const auto& analysis = page->analysis();
    if (!analysis) return out;
    out["analysis"] = nevo::json::encode(*analysis);
    out["parameters"] = rows(pages::timelineParameterRows(analysis->parameters));
    out["runSummary"] = pages::timelineRunSummary(*analysis);
    for (const auto mode : nevo::kAllPowerSpectrumDisplayModes) {
        // channelTables() follows the mode set on the page, so this has to precede it. The
        // columns, heading, legend and trend below are given the mode as an argument and do not
        // depend on the page's setting.
        page->setDisplayMode(mode);
        const std::string key(nevo::enums::toRaw(mode));
        Json tables = Json::array();
        for (const auto& t : page->channelTables())
            tables.push_back({{"title", t.title},
                              {"caption", t.caption},
                              {"footnote", t.footnote.value_or("")},
                              {"table", tableJson(t.table)}});
        Json columns = Json::array();
        for (const auto& c : nevo::TimelineFigureContract::columns(*analysis, mode)) {
            Json values = Json::object();
            for (const auto& [band, value] : c.values) values[std::string(nevo::toRaw(band))] = value;
            columns.push_back({{"start", c.startTime}, {"displayEnd", c.displayEndTime}, {"values", values}});
        }
        // The first mode creates the "modes" object and later ones add their key to it. The trend
        // is asked for the alpha band alone, so each mode carries one trend title, not one per
        // band.
        out["modes"][key] = {
            {"heading", pages::timelineTablesHeading(kind, mode)},
            {"tables", tables},
            {"heatmapColumns", columns},
            {"heatmapLegend", pages::heatmapColourLegend(mode)},
            {"trend", pages::trendTexts(*analysis, nevo::PowerSpectrumFrequencyBand::alpha, mode).title},
        };
    }
    return out;
}

// Goes through the same steps as timelinePage: make the page, let it appear, read the status, stop
// early without a result. The table, parameter rows and summary are built from the analysis by
// free functions, so no page setting has to be switched between reads.
Json aperiodicPage(const std::string& title, const nevo::AnalysisLaunchContext& context,
                   const pages::AnalysisPageContext& host) {
    const auto page = pages::AperiodicSpectralSlopePage::make(context, std::nullopt, host);
    page->appear();
    Json out = Json::object();
    out["module"] = title;
    out["processDecimalPoint"] = std::string(std::localeconv()->decimal_point);
    out["status"] = statusJson(page->status());
    out["subtitle"] = page->subtitle();
    out["inlineWarnings"] = page->cycle().inlineWarnings;
    const auto& analysis = page->analysis();
    if (!analysis) return out;
    out["analysis"] = nevo::json::encode(*analysis);
    out["table"] = tableJson(pages::aperiodicSlopeTable(*analysis));
    out["parameters"] = rows(pages::aperiodicParameterRows(analysis->parameters));
    out["runSummary"] = pages::aperiodicRunSummary(*analysis);
    return out;
}

// Expects a page that has already appeared. It returns just the parts that depend on a result, and
// runPage then adds the module, status, notices and other general keys to the same object, so a
// key added here must not repeat one of those.
Json spectrogramPage(const pages::SpectrogramPage& page,
                     const std::optional<std::filesystem::path>& heatmaps) {
    Json out = Json::object();
    const auto& analysis = page.analysis();
    // With no result the object is empty and the heat map folder is not created, even if
    // --heatmaps was given.
    if (!analysis) return out;
    out["analysis"] = nevo::json::encode(*analysis);
    Json parameters = Json::array();
    for (const auto& [label, value] : pages::spectrogramParameterRows(analysis->parameters))
        parameters.push_back(Json::array({label, value}));
    out["parameters"] = parameters;
    Json summaries = Json::array();
    for (const auto& result : analysis->channelResults) {
        const nevo::ChartAxisSummary s = pages::spectrogramHeatmapAxisSummary(result);
        summaries.push_back({{"xUnit", s.xUnit},
                             {"yUnit", s.yUnit},
                             {"legend", s.legend.value_or("")},
                             {"lines", s.additionalLines},
                             {"prefix", s.accessibilityPrefix}});
    }
    out["axisSummaries"] = summaries;
    out["runSummary"] = pages::spectrogramRunSummary(*analysis);
    Json settings = Json::object();
    // Keyed by setting name, unlike the parameter rows above, so if a key came twice the later
    // value would replace the earlier one.
    for (const auto& [key, value] : pages::spectrogramFigureSettings(*analysis)) settings[key] = value;
    out["figureSettings"] = settings;
    out["canSave"] = page.canSave();
    if (heatmaps) {
        // One width is used to measure, render and draw. They have to agree, because the
        // rectangles reported in "heatmapPlots" are meant to be laid over the PNGs. At a scale of
        // 1 a point is a pixel: a plot with x 40 and width 500 covers pixel columns 40 to 539.
        constexpr double kWidth = 600;
        // Creates missing parent folders as well and accepts a folder that already exists. PNGs of
        // the same name from an earlier run are overwritten.
        std::filesystem::create_directories(*heatmaps);
        Json plots = Json::object();
        for (const auto& result : analysis->channelResults) {
            // make_shared copies the channel result, so the figure has its own data and does not
            // point into the analysis.
            const nevo::figures::SpectrogramHeatmapFigure figure{
                std::make_shared<const nevo::SpectrogramChannelResult>(result)};
            // A one-by-one raster is enough here: it exists to give plotRect a surface to work
            // with, while the width being asked about is passed separately.
            nevo::figures::Raster measuring(1, 1, 1);
            const nevo::figures::Rect plot = figure.plotRect(measuring.surface(), kWidth);
            // The key is the channel index, the same number that names the PNG, so the rectangle
            // under "3" belongs to 3.png.
            plots[std::to_string(result.channelIndex)] = {
                {"x", plot.x}, {"y", plot.y}, {"width", plot.width}, {"height", plot.height}};
            const auto png =
                nevo::figures::renderPng(kWidth, nevo::figures::SpectrogramHeatmapFigure::kHeight, 1,
                                         [&](nevo::figures::Surface& s) { figure.draw(s, kWidth, false); });
            // Ends the whole command with an error, since runPage catches it and has printed no
            // JSON by then. Images of channels drawn before this one stay in the folder.
            if (!png) throw nevo::UserFacingError("The heat map could not be drawn.");
            // The temporary stream is flushed and closed at the end of this statement, so the file
            // is complete before the next channel starts. Binary mode keeps the PNG bytes from
            // newline translation.
            std::ofstream(*heatmaps / (std::to_string(result.channelIndex) + ".png"), std::ios::binary)
                << *png;
        }
        out["heatmapPlots"] = plots;
    }
    return out;
}

// Sets nothing on the page after making it, so the groups and windows in the output are the ones
// the page builds from the launch context by itself.
Json channelGroupPage(const std::string& module, const nevo::AnalysisLaunchContext& context,
                      const pages::AnalysisPageContext& host) {
    const auto page = pages::RegionalBandPowerComparisonPage::make(context, std::nullopt, host);
    page->appear();
    const auto status = page->status();
    Json out = Json::object();
    out["module"] = module;
    out["processDecimalPoint"] = std::string(std::localeconv()->decimal_point);
    out["title"] = std::string(pages::channelgroup::kTitle);
    out["status"] = {
        {"kind", std::string(toRaw(status.kind))}, {"title", status.title}, {"message", status.message}};
    out["inlineWarnings"] = page->cycle().inlineWarnings;
    Json windows = Json::array();
    // Taken from the page's controls and not from the result, so the windows are printed even when
    // the computation gave none.
    for (const auto& w : page->controls().windows)
        windows.push_back({{"label", w.label}, {"startTime", w.startTime}, {"duration", w.duration}});
    out["windows"] = windows;
    if (const auto& analysis = page->analysis()) {
        Json values = Json::array();
        // "valid" is true only if a validity record exists and reports valid. A value with no
        // record and a value marked invalid both print false, so the two cases cannot be told
        // apart here; the summaries below follow the same rule.
        for (const auto& v : analysis->channelValues)
            values.push_back({{"windowLabel", v.windowLabel},
                              {"regionName", v.regionName},
                              {"band", std::string(toRaw(v.band))},
                              {"channelIndex", v.channelIndex},
                              {"absolutePower", v.absolutePower},
                              {"relativePower", v.relativePower},
                              {"valid", v.validity && v.validity->isValid()}});
        out["channelValues"] = values;
        Json summaries = Json::array();
        for (const auto& s : analysis->regionSummaries) {
            // The cells are the label and value pairs made by the page's summaryCells. They are
            // printed next to the plain numbers of the same summary, so a check can compare the
            // two.
            Json cells = Json::array();
            for (const auto& c : pages::channelgroup::summaryCells(s))
                cells.push_back(Json::array({c.label, c.value}));
            summaries.push_back({{"windowLabel", s.windowLabel},
                                 {"regionName", s.regionName},
                                 {"band", std::string(toRaw(s.band))},
                                 {"meanAbsolutePower", s.meanAbsolutePower},
                                 {"medianAbsolutePower", s.medianAbsolutePower},
                                 {"semAbsolutePower", s.semAbsolutePower},
                                 {"meanRelativePower", s.meanRelativePower},
                                 {"medianRelativePower", s.medianRelativePower},
                                 {"semRelativePower", s.semRelativePower},
                                 {"channelCount", s.channelCount},
                                 {"validChannelCount", s.validChannelCount},
                                 {"valid", s.validity && s.validity->isValid()},
                                 {"cells", cells}});
        }
        out["summaries"] = summaries;
        out["runSummary"] = pages::channelgroup::runSummary(*analysis);
    }
    return out;
}

// Takes the option out, checks the module and window, and only then sets the locale and reads the
// file, so a usage mistake is reported without touching the file. Each module then goes to its own
// branch, and the time-domain page is what remains at the end.
int runPage(const std::vector<std::string>& given) {
    // Copied because the option is erased from the list, which moves the positions of the
    // arguments after it.
    std::vector<std::string> args = given;
    std::optional<std::filesystem::path> heatmaps;
    // The option may stand anywhere among the arguments, and if it is repeated the last one wins.
    // erase() already returns the next element, so the iterator is advanced only when nothing was
    // removed; advancing in both cases would skip an argument.
    for (auto it = args.begin(); it != args.end();)
        if (it->rfind("--heatmaps=", 0) == 0) {
            // 11 is the length of "--heatmaps=", so "--heatmaps=out" gives the folder "out".
            // Modules other than the spectrogram accept the option, but it has no effect on them.
            heatmaps = it->substr(11);
            it = args.erase(it);
        } else {
            ++it;
        }
    // Counted after the option is gone: module, file, start and duration are required, and channel
    // indexes may follow.
    if (args.size() < 4) return usage();
    const auto module = nevo::enums::parse<pages::ResearchAnalysisModule>(args[0]);
    if (!module) return usage();
    // Leaves before the window is parsed and the locale is set, so runOverviewPage has to see to
    // both for itself if it needs them. It receives the arguments without the heat map option.
    if (*module == pages::ResearchAnalysisModule::recordingOverview) return probe::runOverviewPage(args);
    const bool spectrum = *module == pages::ResearchAnalysisModule::powerSpectrum;
    const bool isTimeline = *module == pages::ResearchAnalysisModule::bandPowerTimeline ||
                            *module == pages::ResearchAnalysisModule::timeFrequency;
    const bool isAperiodic = *module == pages::ResearchAnalysisModule::aperiodicSpectralSlope;
    const bool isSpectrogram = *module == pages::ResearchAnalysisModule::spectrogram;
    const bool isChannelGroup = *module == pages::ResearchAnalysisModule::regionalBandPower;
    // Lists each module handled below. A new branch further down is never reached unless its
    // module is let through here as well.
    if (*module != pages::ResearchAnalysisModule::timeDomain && !spectrum && !isTimeline && !isAperiodic &&
        !isSpectrogram && !isChannelGroup)
        return probe::printImportError("The module has no page yet.");
    // 2 is the position of START and 4 that of the first channel index. With the arguments
    // "Spectrogram", "a.edf", "10", "30", "0", "2" the window starts at 10 and lasts 30, with
    // channels 0 and 2.
    const auto window = probe::windowArguments(args, 2, 4);
    if (!window) return usage();
    // A C++ program starts in the "C" locale, so this call is what brings in the environment's. It
    // has to come before the pages build their texts. If the environment names a locale that is
    // not installed, the call changes nothing, which shows in "processDecimalPoint".
    std::setlocale(LC_ALL, "");
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[1]);
        nevo::Recording recording = probe::probeRecording(header);
        recording.displayName = "probe";
        // Right for a recording without gaps: 600 records of 1 s last 600 s. A file with gaps gets
        // another value just below.
        recording.durationSeconds =
            static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
        // With gaps the recording ends where its last segment ends, which is later than the sum of
        // its records. Segments of 0 to 100 s and 150 to 200 s hold 150 s of data, but the
        // duration is 150 + 50 = 200 s. This takes the last segment in the list to be the latest
        // in time.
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
        context.initialChannelIndexes = probe::channelsOrAll(window->channels, header);
        context.scopeKind = nevo::ResearchScopeKind::customSegment;

        pages::AnalysisPageContext host;
        host.model = std::make_shared<ProbeModel>(args[1], header);
        // The pages' work runs within the call that submits it. The command has no event loop to
        // wait in, and every branch below reads its page directly after appear().
        host.executor = std::make_shared<nevo::SynchronousExecutor>();
        if (spectrum) return printSpectrumPage(args[0], context, host);
        if (*module == pages::ResearchAnalysisModule::spectrogram) {
            const auto page = pages::SpectrogramPage::make(context, std::nullopt, host);
            page->appear();
            const auto status = page->status();
            // Drawing the heat maps happens inside this call, and nothing is printed until the
            // object is complete, so a failed drawing yields the error alone and not half a
            // result.
            Json out = spectrogramPage(*page, heatmaps);
            out["module"] = args[0];
            out["processDecimalPoint"] = std::string(std::localeconv()->decimal_point);
            out["title"] = std::string(pages::spectrogram::kTitle);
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
            out["inlineWarnings"] = page->cycle().inlineWarnings;
            out["selectedChannels"] =
                std::vector<std::int64_t>(page->controls().selectedChannelIndexes.begin(),
                                          page->controls().selectedChannelIndexes.end());
            std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
            return 0;
        }
        if (isAperiodic) {
            std::cout << nevo::json::serialize(aperiodicPage(args[0], context, host),
                                               nevo::json::Style::compact)
                      << "\n";
            return 0;
        }
        if (isChannelGroup) {
            std::cout << nevo::json::serialize(channelGroupPage(args[0], context, host),
                                               nevo::json::Style::compact)
                      << "\n";
            return 0;
        }
        if (isTimeline) {
            std::cout << nevo::json::serialize(timelinePage(args[0], context, host),
                                               nevo::json::Style::compact)
                      << "\n";
            return 0;
        }
        // The time-domain page has no test of its own: the check on the module above leaves it as
        // the one case not yet returned.
        const auto page = pages::TimeDomainMetricsPage::make(context, std::nullopt, host);
        page->appear();

        const auto status = page->status();
        Json out = Json::object();
        out["module"] = args[0];
        // What the process locale writes as its decimal point: the texts above must not follow it.
        out["processDecimalPoint"] = std::string(std::localeconv()->decimal_point);
        out["title"] = std::string(pages::timedomain::kTitle);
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
        out["inlineWarnings"] = page->cycle().inlineWarnings;
        out["statusLine"] = page->statusLine().messages;
        if (const auto& analysis = page->analysis()) {
            out["analysis"] = nevo::json::encode(*analysis);
            out["table"] = tableJson(pages::signalMetricsTable(*analysis));
            out["parameters"] = rows(pages::timeDomainParameterRows(analysis->parameters));
            Json metrics = Json::array();
            // One entry per channel result, in the order of channelResults, so entry i here
            // belongs to channel result i in "analysis".
            for (const auto& m : analysis->channelResults) metrics.push_back(rows(pages::metricRows(m)));
            out["metricRows"] = metrics;
            // Both charts are built for their spoken texts, and the range chart for its height
            // too; nothing is drawn.
            const nevo::figures::TimeDomainMetricChart metric{analysis->channelResults, true};
            const nevo::figures::TimeDomainRangeChart range{analysis->channelResults, true};
            out["charts"] = {
                {"metric",
                 {{"label", metric.accessibilityLabel()},
                  {"value", metric.accessibilityValue()},
                  {"legend", pages::metricChartAxisSummary().legend.value_or("")}}},
                {"range",
                 {{"label", range.accessibilityLabel()},
                  {"value", range.accessibilityValue()},
                  {"legend", pages::rangeChartAxisSummary().legend.value_or("")},
                  {"height", range.canvasHeight()}}},
            };
            out["runSummary"] = pages::timeDomainRunSummary(*analysis);
        }
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        // Turns a refusal, such as one from reading the header, into the probe's error output and
        // exit code. Exceptions of other types are not handled here and pass on to the caller.
        return probe::printImportError(e.what());
    }
}

// Nothing in this file calls runPage directly; constructing this constant at start-up is what ties
// it to the command name "page" and its usage text.
const probe::Registration page("page", runPage, "page MODULE FILE START DURATION [CHANNEL_INDEX...]");

}  // namespace
