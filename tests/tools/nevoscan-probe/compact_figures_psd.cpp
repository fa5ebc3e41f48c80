// The power spectrum case of `nevoscan-probe compact-figures --module "Power Spectral Analysis"
// ROOT N OUTDIR` (see CompactFiguresPowerSpectrum.h).
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "CompactFiguresPowerSpectrum.h"
#include "analysis/AnalysisDataSources.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/PowerSpectrumPage.h"
#include "app/AppModel.h"
#include "base/Errors.h"
#include "base/Executor.h"
#include "base/json/Json.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/analysis/PhonePowerSpectrum.h"
#include "compact/charts/PhoneFigurePage.h"

namespace probe {

namespace {

namespace sp = nevo::compact::spectrum;
namespace charts = nevo::compact::charts;

// Turns one sheet table into JSON. Rows start as an explicit empty array, so a table without rows
// gives [] and not null, and a table without a caption gives "", so all four keys are present in
// each table.
nlohmann::json tableJson(const charts::PhoneSheetTable& t) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& r : t.rows) rows.push_back({{"name", r.name}, {"values", r.values}});
    return {{"title", t.title}, {"caption", t.caption.value_or("")}, {"columns", t.columns}, {"rows", rows}};
}

}  // namespace

// Returns 0 after printing the JSON object, or whatever printImportError returns. The page is
// computed once; the loop over the views then only reads that one analysis, so the views in the
// output all describe the same window and channels.
int compactPowerSpectrumFigures(const std::string& root, int n, const std::string& outdir) {
    auto services = nevo::app::AppModelServices::standard(root, std::make_shared<nevo::InMemorySettings>(),
                                                          std::make_shared<nevo::SynchronousExecutor>());
    nevo::app::AppModel app(std::move(services));
    const auto& recordings = app.recordings();
    // The sign is tested before n is cast to an unsigned index below. With three recordings, 0 to
    // 2 pass, while -1 and 3 end in the error.
    if (n < 0 || n >= static_cast<int>(recordings.size()))
        return printImportError("There is no recording " + std::to_string(n) + " in the library.");
    const nevo::Recording recording = recordings[static_cast<std::size_t>(n)];

    nevo::AnalysisLaunchContext context;
    context.recording = recording;
    context.visibleStart = 0;
    // The window starts at 0 and is capped at 60 s: a 24 s recording is taken whole, a 600 s one
    // only up to 60 s.
    context.visibleDuration = std::min(recording.durationSeconds, 60.0);
    context.initialDataSourceID = "raw";
    // The list holds each channel's own index field, not its position in the vector, so the
    // numbers can have gaps where an annotation channel was skipped.
    for (const auto& c : recording.channels)
        if (!c.isAnnotationChannel) context.initialChannelIndexes.push_back(c.index);
    nevo::analysispages::AnalysisPageContext host;
    host.model = std::make_shared<nevo::analysispages::AnalysisPageAppModelAdapter>(app);
    // The result is read straight after appear() with no wait, so the work has to run inside that
    // call; an executor that deferred it would leave analysis() empty at the check below.
    host.executor = std::make_shared<nevo::SynchronousExecutor>();
    host.usesWorkspacePanels = false;
    const auto page = nevo::analysispages::PowerSpectrumPage::make(
        context, nevo::analysispages::PowerSpectrumSubanalysis::fullSpectrum, true, std::nullopt, host);
    // Set before appear(), so the preset is already in place when the page computes.
    page->setWindowPreset(nevo::AnalysisWindowPreset::custom);
    page->appear();
    // Without an analysis there is nothing to draw. The last inline warning is the sentence
    // printed; the general one stands only when the page gave no warning.
    if (!page->analysis()) {
        std::string why = "The spectrum could not be computed.";
        if (!page->cycle().inlineWarnings.empty()) why = page->cycle().inlineWarnings.back();
        return printImportError(why);
    }
    const auto& analysis = *page->analysis();
    // Built once outside the loop, because the same line is the subtitle of every view's page and
    // is printed as "scopeLine" too.
    const std::string line =
        sp::scopeLine(nevo::recordingAnalysisLabel(recording), analysis.parameters.selectedChannelLabels,
                      sp::sourceText(page->dataSourceControl().choices, page->selectedDataSourceID()));
    nlohmann::json views = nlohmann::json::object();
    // One try covers all the views: when a write fails, only the error is printed and the entries
    // gathered so far are dropped, though files already written stay in OUTDIR.
    try {
        for (const auto view : sp::kViews) {
            // The last member, the page's tables, stays empty: the files hold figures only, and
            // the view's tables go into the JSON entry instead.
            charts::PhoneFigurePageContent content{
                sp::figurePageTitle(view),
                line,
                sp::figureList(&analysis, view, page->controls().displayMode),
                {}};
            nlohmann::json entry{{"figures", nlohmann::json::array()}, {"tables", nlohmann::json::array()}};
            for (const auto& f : content.figures) entry["figures"].push_back(f.title);
            for (const auto& t : sp::tableList(&analysis, view, page->controls().displayMode))
                entry["tables"].push_back(tableJson(t));
            nlohmann::json files = nlohmann::json::object();
            // A view without figures writes nothing: its "files" is then an empty object and
            // "height" is absent, so a reader must not count on that key.
            if (!content.figures.empty()) {
                const std::string stem = sp::figureStem(recording.anonymizedRecordingId, view);
                for (const auto kind : charts::figure_page::kAllKinds) {
                    // Asked for inside the loop, so each kind gets a folder of its own while the
                    // stem stays the same for the view.
                    const auto folder = nevo::compact::figure_files::folder(stem, outdir);
                    files[std::string(charts::figure_page::kindText(kind))] =
                        charts::figure_page::writeFile(kind, content, folder, stem).string();
                }
                entry["height"] = charts::figure_page::pageHeight(content.figures, {});
            }
            entry["files"] = files;
            if (view == sp::View::scalpTopography) {
                // Where the card's 150-point heads place each electrode (the first map's).
                nlohmann::json heads = nlohmann::json::object();
                const auto& topography = page->topography();
                if (topography && !topography->maps.empty()) {
                    const auto& picture = topography->maps.front().picture;
                    // Used and excluded electrodes go into one object keyed by label; a label
                    // found in both lists would keep the excluded one's position, as that list
                    // comes second.
                    for (const auto* list : {&picture.electrodes, &picture.excluded})
                        for (const auto& e : *list) {
                            // For a head 150 points wide the arguments are 75 (half the width),
                            // 0.53 * 150 = 79.5 and 0.4 * 150 = 60. They have to match the card's
                            // own drawing for the printed positions to hold.
                            const auto at = sp::TopographyHead::position(e.point, 75, 0.53 * 150, 0.4 * 150);
                            heads[e.label] = {at.x, at.y};
                        }
                    entry["placed"] = topography->placed;
                }
                entry["heads"] = heads;
            }
            views[std::string(sp::viewTitle(view))] = entry;
        }
    } catch (const nevo::UserFacingError& error) {
        return printImportError(error.what());
    }
    // The analysis is encoded by the app's own JSON code, then parsed back so that it nests as an
    // object and not as a quoted string. nlohmann::json sorts keys, so the views print by title
    // and not in the order of kViews.
    nlohmann::json out{{"module", std::string(sp::kModuleTitle)},
                       {"scopeLine", line},
                       {"views", views},
                       {"analysis", nlohmann::json::parse(nevo::json::serialize(
                                        nevo::json::encode(analysis), nevo::json::Style::compact))}};
    std::cout << out.dump() << "\n";
    return 0;
}

}  // namespace probe
