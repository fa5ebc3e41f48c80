// nevoscan-probe compact-figures OUTDIR: the compact result pages' fixture page (one figure of
// every chart kind) written as PNG, PDF and SVG the way a result page's Export rows write them:
// each into a fresh folder OUTDIR/<UUID>/<stem>/ as <stem>.<kind>, the stem made from the page
// title. Prints {"png", "pdf", "svg": paths, "height": the page height in points}.
//
// nevoscan-probe compact-figures --module TITLE ROOT N OUTDIR: that module's compact page over
// recording N of the Documents folder ROOT, its figure pages written as its Export rows do (each
// module's case is a function of its own file; "Power Spectral Analysis": CompactFiguresPowerSpectrum.h).
#include <iostream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "CompactFiguresPowerSpectrum.h"
#include "base/Errors.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/charts/PhoneFigurePage.h"

namespace {

using namespace nevo::compact;

int runCompactFigures(const std::vector<std::string>& args) {
    // ---- --module TITLE ROOT N OUTDIR: one module page's figures ----
    if (!args.empty() && args[0] == "--module") {
        if (args.size() != 5) return probe::exitUsage;
        int n = -1;
        try {
            n = std::stoi(args[3]);
        } catch (const std::exception&) {
            return probe::exitUsage;
        }
        if (args[1] == "Power Spectral Analysis")
            return probe::compactPowerSpectrumFigures(args[2], n, args[4]);
        return probe::printImportError("No compact figures for the module " + args[1] + ".");
    }
    if (args.size() != 1) return probe::exitUsage;
    charts::PhoneFigurePageContent page = charts::samplePage();
    page.tables.clear();  // the files hold the figures; printing adds the tables
    const std::string stem = figure_files::fileStem(page.title);
    nlohmann::json out;
    try {
        for (const charts::figure_page::Kind kind : charts::figure_page::kAllKinds) {
            const auto folder = figure_files::folder(stem, args[0]);
            out[std::string(charts::figure_page::kindText(kind))] =
                charts::figure_page::writeFile(kind, page, folder, stem).string();
        }
    } catch (const nevo::UserFacingError& error) {
        return probe::printImportError(error.what());
    }
    out["height"] = charts::figure_page::pageHeight(page.figures, {});
    std::cout << out.dump() << "\n";
    return 0;
}

const probe::Registration registration(
    "compact-figures", runCompactFigures,
    "compact-figures OUTDIR | compact-figures --module TITLE ROOT N OUTDIR");

}  // namespace
