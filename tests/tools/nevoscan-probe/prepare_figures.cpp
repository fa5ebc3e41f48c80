// nevoscan-probe prepare-figures: the axis rules of the Prepare Signal page's figures for a JSON
// request on standard input:
//   {"ticks": [[lower, upper, count], ...],
//    "binned": [{"points": [[x, y], ...], "count": n, "lower": a, "upper": b}, ...],
//    "decades": [{"before": [[x, y], ...], "after": [[x, y], ...], "xLower": a, "xUpper": b,
//                 "shownUpper": u or null}, ...]}
// Output, one entry per request entry in order:
//   {"ticks": [{"step": s, "values": [...], "labels": [...]}],
//    "binned": [[[x, y], ...]],
//    "decades": [{"upper": U, "top": t, "bottom": b, "ticks": [...], "labels": [...]}]}
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Command.h"
#include "base/json/Json.h"
#include "prepare/PrepareFigures.h"

namespace {

using nevo::json::Json;
using nevo::prepare::FigurePoint;
using nevo::prepare::PreprocessLogPSDFigure;

std::vector<FigurePoint> readPoints(const Json& array) {
    std::vector<FigurePoint> out;
    for (const Json& p : array) out.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
    return out;
}

Json pointsJson(const std::vector<FigurePoint>& points) {
    Json out = Json::array();
    for (const auto& p : points) out.push_back(Json::array({p.x, p.y}));
    return out;
}

int runPrepareFigures(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::cerr << "usage: nevoscan-probe prepare-figures < REQUEST.json\n";
        return probe::exitUsage;
    }
    const std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const Json request = nevo::json::parse(bytes);
    Json out = Json::object();

    Json ticks = Json::array();
    for (const Json& t : request.value("ticks", Json::array())) {
        const double lower = t.at(0).get<double>(), upper = t.at(1).get<double>();
        const int count = t.at(2).get<int>();
        const auto values = nevo::prepare::preprocessAxisTicks(lower, upper, count);
        Json labels = Json::array();
        for (const double v : values) labels.push_back(nevo::prepare::preprocessTickLabel(v));
        ticks.push_back({{"step", nevo::prepare::preprocessAxisStep(upper - lower, count)},
                         {"values", values},
                         {"labels", labels}});
    }
    out["ticks"] = std::move(ticks);

    Json binned = Json::array();
    for (const Json& b : request.value("binned", Json::array()))
        binned.push_back(pointsJson(
            PreprocessLogPSDFigure::binnedMeans(readPoints(b.at("points")), b.at("count").get<int>(),
                                                b.at("lower").get<double>(), b.at("upper").get<double>())));
    out["binned"] = std::move(binned);

    Json decades = Json::array();
    for (const Json& d : request.value("decades", Json::array())) {
        PreprocessLogPSDFigure figure;
        figure.panel.before = readPoints(d.at("before"));
        figure.panel.after = readPoints(d.at("after"));
        figure.panel.xLower = d.at("xLower").get<double>();
        figure.panel.xUpper = d.at("xUpper").get<double>();
        if (d.contains("shownUpper") && !d.at("shownUpper").is_null())
            figure.shownUpper = d.at("shownUpper").get<double>();
        const auto axis = figure.decades();
        Json labels = Json::array();
        for (const int k : axis.ticks()) labels.push_back(PreprocessLogPSDFigure::decadeLabel(k));
        decades.push_back({{"upper", figure.upperEnd()},
                           {"top", axis.top},
                           {"bottom", axis.bottom},
                           {"ticks", axis.ticks()},
                           {"labels", labels}});
    }
    out["decades"] = std::move(decades);
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

const probe::Registration registration("prepare-figures", runPrepareFigures,
                                       "prepare-figures < REQUEST.json");

}  // namespace
