// nevoscan-probe ica-review: the ICA review's before/after rows and line-plot path for a JSON
// request on standard input:
//   {"rows": [{"mixing": [[...] x C], "unmixing": [[...] x m], "ticked": [k, ...],
//              "channels": [[samples] x C]}, ...],
//    "plots": [{"values": [...], "w": w, "h": h, "range": [lo, hi] or null}, ...]}
// Output, one entry per request entry in order:
//   {"rows": [{"channels": [c, ...], "after": [[...], ...], "bounds": [...]}],
//    "plots": [[[[x, y], ...] per stroke]]}
// Non-finite plot values are written as null in the request.
#include <cmath>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Command.h"
#include "base/json/Json.h"
#include "prepare/PrepareICAReview.h"

namespace {

using nevo::json::Json;

nevo::ICADecomposition decompositionOf(const Json& r) {
    nevo::ICADecomposition d;
    d.mixing = r.at("mixing").get<std::vector<std::vector<double>>>();
    d.unmixing = r.at("unmixing").get<std::vector<std::vector<double>>>();
    for (std::size_t c = 0; c < d.mixing.size(); ++c) {
        d.channelIndexes.push_back(static_cast<std::int64_t>(c));
        d.channelLabels.push_back("C" + std::to_string(c));
    }
    d.varianceShare.assign(d.unmixing.size(), 0.0);
    d.scores.resize(d.unmixing.size());
    return d;
}

int runICAReview(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::cerr << "usage: nevoscan-probe ica-review < REQUEST.json\n";
        return probe::exitUsage;
    }
    const std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const Json request = nevo::json::parse(bytes);
    Json out = Json::object();

    Json rows = Json::array();
    for (const Json& r : request.value("rows", Json::array())) {
        const auto d = decompositionOf(r);
        const auto ticked = r.at("ticked").get<std::vector<std::int64_t>>();
        std::vector<std::vector<float>> channels;
        for (const Json& c : r.at("channels")) {
            auto& samples = channels.emplace_back();
            for (const Json& v : c) samples.push_back(static_cast<float>(v.get<double>()));
        }
        const auto got = nevo::prepare::icaBeforeAfterRows(d, {ticked.begin(), ticked.end()}, channels);
        Json chosen = Json::array(), after = Json::array(), bounds = Json::array();
        for (const auto& row : got) {
            chosen.push_back(row.channel);
            after.push_back(row.after);
            bounds.push_back(row.bound);
        }
        rows.push_back({{"channels", chosen}, {"after", after}, {"bounds", bounds}});
    }
    out["rows"] = std::move(rows);

    Json plots = Json::array();
    for (const Json& p : request.value("plots", Json::array())) {
        std::vector<double> values;
        for (const Json& v : p.at("values"))
            values.push_back(v.is_null() ? std::numeric_limits<double>::quiet_NaN() : v.get<double>());
        std::optional<nevo::prepare::ICAPlotRange> range;
        if (p.contains("range") && !p.at("range").is_null())
            range = nevo::prepare::ICAPlotRange{p.at("range").at(0).get<double>(),
                                                p.at("range").at(1).get<double>()};
        Json strokes = Json::array();
        for (const auto& stroke : nevo::prepare::icaLinePlotStrokes(values, p.at("w").get<double>(),
                                                                    p.at("h").get<double>(), range)) {
            Json points = Json::array();
            for (const auto& q : stroke) points.push_back(Json::array({q.x, q.y}));
            strokes.push_back(std::move(points));
        }
        plots.push_back(std::move(strokes));
    }
    out["plots"] = std::move(plots);
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

const probe::Registration registration("ica-review", runICAReview, "ica-review < REQUEST.json");

}  // namespace
