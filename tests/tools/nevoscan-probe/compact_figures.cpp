// nevoscan-probe compact-figures OUTDIR: the compact result pages' fixture page (one figure of
// every chart kind) written as PNG, PDF and SVG the way a result page's Export rows write them:
// each into a fresh folder OUTDIR/<UUID>/<stem>/ as <stem>.<kind>, the stem made from the page
// title. Prints {"png", "pdf", "svg": paths, "height": the page height in points}.
//
// nevoscan-probe compact-figures --module TITLE ROOT N OUTDIR: the compact page of the module
// TITLE ("Spectrogram", ...) for recording N (from 0) of the library in ROOT, opened as the
// Analysis tab opens it (the recording's resume window, its selected channels, Raw) and computed
// once; its figure page written as its Export rows write it (stem: the anonymised id and the
// title; subtitle: the scope line with the analysis label). Prints the three paths, the height,
// the page's title, subtitle, figure titles, tables ({title, caption, columns, rows: [{name,
// values}]}), notices, the analysed window and channel indexes, and for the spectrogram each
// channel's grid ({label, sampleRate, segmentLength, hop, times, frequencies, powerDB, minDB,
// maxDB}).
#include <iostream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "analysispages/AnalysisModuleCores.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/SpectrogramPage.h"
#include "app/AppModel.h"
#include "base/Errors.h"
#include "base/Executor.h"
#include "base/Numbers.h"
#include "base/Settings.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/analysis/PhoneModulePage.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/charts/PhoneFigurePage.h"

namespace {

using namespace nevo::compact;
using nlohmann::json;
namespace ap = nevo::analysispages;

json writeAll(const charts::PhoneFigurePageContent& page, const std::string& stem, const std::string& out) {
    json written;
    for (const charts::figure_page::Kind kind : charts::figure_page::kAllKinds) {
        const auto folder = figure_files::folder(stem, out);
        written[std::string(charts::figure_page::kindText(kind))] =
            charts::figure_page::writeFile(kind, page, folder, stem).string();
    }
    written["height"] = charts::figure_page::pageHeight(page.figures, {});
    return written;
}

int runModule(const std::vector<std::string>& args) {
    if (args.size() != 5) return probe::exitUsage;
    const auto module = nevo::enums::parse<ap::ResearchAnalysisModule>(args[1]);
    const auto index = nevo::numbers::parseInteger(args[3]);
    if (!module || !index || *index < 0) return probe::exitUsage;
    auto executor = std::make_shared<nevo::SynchronousExecutor>();
    nevo::app::AppModel model(
        nevo::app::AppModelServices::standard(args[2], std::make_shared<nevo::InMemorySettings>(), executor));
    if (static_cast<std::size_t>(*index) >= model.recordings().size())
        return probe::printImportError("The library has no such recording.");
    const nevo::Recording recording = model.recordings()[static_cast<std::size_t>(*index)];

    nevo::AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = nevo::AnalysisLaunchOrigin::analysisTab;
    const ResumeWindow window = resumeWindow(recording);
    context.visibleStart = window.start;
    context.visibleDuration = window.length;
    context.filterSettings = recording.viewerFilter.value_or(nevo::FilterSettings{});
    ap::AnalysisPageContext host;
    host.model = std::make_shared<ap::AnalysisPageAppModelAdapter>(model);
    host.executor = executor;
    host.usesWorkspacePanels = false;
    auto core = ap::makeModuleCore(ap::researchAnalysisKind(*module), context, std::nullopt, host);
    auto content = makeModuleContent(*module, core, std::nullopt);
    if (!content) return probe::printImportError("The module has no compact page here.");
    content->setup().appear();
    const ModulePage page = content->page();
    const charts::PhoneFigurePageContent file = filePageOf(*content, page, model.preprocessingRuns());
    charts::PhoneFigurePageContent figures = file;
    figures.tables.clear();  // the files hold the figures; printing adds the tables
    const std::string stem = module_shell::figureFileStem(recording, file.title);

    json out;
    try {
        out = writeAll(figures, stem, args[4]);
    } catch (const nevo::UserFacingError& error) {
        return probe::printImportError(error.what());
    }
    out["title"] = file.title;
    out["subtitle"] = file.subtitle;
    out["figures"] = json::array();
    for (const auto& f : page.figures) out["figures"].push_back(f.title);
    out["tables"] = json::array();
    for (const auto& t : page.tables) {
        json rows = json::array();
        for (const auto& r : t.rows) rows.push_back({{"name", r.name}, {"values", r.values}});
        out["tables"].push_back({{"title", t.title},
                                 {"caption", t.caption.value_or("")},
                                 {"columns", t.columns},
                                 {"rows", rows}});
    }
    out["notices"] = module_shell::shownNotices(page.notices);
    const auto range = content->setup().analysisRange();
    out["start"] = range.start;
    out["duration"] = range.duration;
    out["channels"] = std::vector<std::int64_t>(content->setup().selectedChannelIndexes().begin(),
                                                content->setup().selectedChannelIndexes().end());
    if (const auto spectrogram = std::dynamic_pointer_cast<ap::SpectrogramPage>(core);
        spectrogram && spectrogram->analysis()) {
        json grids = json::array();
        for (const auto& c : spectrogram->analysis()->channelResults)
            grids.push_back({{"label", c.channelLabel},
                             {"channelIndex", c.channelIndex},
                             {"sampleRate", c.sampleRate},
                             {"segmentLength", c.segmentLengthSamples},
                             {"hop", c.hopSamples},
                             {"times", c.times},
                             {"frequencies", c.frequencies},
                             {"powerDB", c.powerDB},
                             {"minDB", c.minDB},
                             {"maxDB", c.maxDB}});
        out["spectrogram"] = grids;
    }
    std::cout << out.dump() << "\n";
    return 0;
}

int runCompactFigures(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "--module")
        return runModule(std::vector<std::string>(args.begin(), args.end()));
    if (args.size() != 1) return probe::exitUsage;
    charts::PhoneFigurePageContent page = charts::samplePage();
    page.tables.clear();  // the files hold the figures; printing adds the tables
    const std::string stem = figure_files::fileStem(page.title);
    json out;
    try {
        out = writeAll(page, stem, args[0]);
    } catch (const nevo::UserFacingError& error) {
        return probe::printImportError(error.what());
    }
    std::cout << out.dump() << "\n";
    return 0;
}

const probe::Registration registration(
    "compact-figures", runCompactFigures,
    "compact-figures OUTDIR | compact-figures --module TITLE ROOT N OUTDIR");

}  // namespace
