// nevoscan-probe compact-figures OUTDIR: the compact result pages' fixture page (one figure of
// every chart kind) written as PNG, PDF and SVG the way a result page's Export rows write them:
// each into a fresh folder OUTDIR/<UUID>/<stem>/ as <stem>.<kind>, the stem made from the page
// title. Prints {"png", "pdf", "svg": paths, "height": the page height in points}.
#include <iostream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "base/Errors.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/charts/PhoneFigurePage.h"

namespace {

using namespace nevo::compact;

int runCompactFigures(const std::vector<std::string>& args) {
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

const probe::Registration registration("compact-figures", runCompactFigures, "compact-figures OUTDIR");

}  // namespace
