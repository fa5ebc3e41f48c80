// nevoscan-probe topography REQUEST.json: the power-spectrum topography of given band powers.
// Input: {"channels": [[label, [delta, theta, alpha, beta, gamma]], ...], "bad": [labels],
// "relative": bool, "shared": bool}; the values are absolute powers (relative mode takes them as
// fractions of the total). Output: {"maps": [{"band", "range": [lower, upper, logarithmic] or null,
// "electrodes": [[label, [x, y, z]], ...], "excluded": [labels], "image": base64 RGBA or null}],
// "placed": [...], "unit": text}.
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Command.h"
#include "base/Base64.h"
#include "base/json/Json.h"
#include "electrodes/PowerSpectrumTopography.h"

namespace {

using nevo::json::Json;

int runTopography(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe topography REQUEST.json\n";
        return probe::exitUsage;
    }
    std::ifstream in(args[0], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Json request = nevo::json::parse(bytes);

    nevo::PowerSpectrumAnalysis analysis;
    const nevo::AnalysisResultValidity valid{"valid", std::nullopt, "research-integrity-2"};
    for (const Json& channel : request.at("channels")) {
        nevo::PowerSpectrumChannelResult result;
        result.channelLabel = channel.at(0).get<std::string>();
        for (std::size_t i = 0; i < nevo::PowerSpectrumTopography::bands.size(); ++i) {
            const double value = channel.at(1).at(i).get<double>();
            result.bandPowers.push_back(
                {nevo::PowerSpectrumTopography::bands[i], value, value, valid, valid});
        }
        analysis.channelResults.push_back(std::move(result));
    }
    std::set<std::string> bad;
    for (const Json& label : request.at("bad")) bad.insert(label.get<std::string>());
    const auto topography = nevo::PowerSpectrumTopography::build(
        analysis, request.at("relative").get<bool>(), request.at("shared").get<bool>(), bad, std::nullopt);

    Json maps = Json::array();
    for (const auto& map : topography.maps) {
        Json m = Json::object();
        m["band"] = std::string(nevo::toRaw(map.band));
        m["range"] =
            map.range ? Json::array({map.range->lower, map.range->upper, map.range->isLogarithmic}) : Json();
        Json electrodes = Json::array();
        for (const auto& e : map.picture.electrodes)
            electrodes.push_back(Json::array({e.label, Json::array({e.point.x, e.point.y, e.point.z})}));
        m["electrodes"] = std::move(electrodes);
        Json excluded = Json::array();
        for (const auto& e : map.picture.excluded) excluded.push_back(e.label);
        m["excluded"] = std::move(excluded);
        m["image"] = map.picture.image ? Json(nevo::base64::encode(map.picture.image->bytes)) : Json();
        maps.push_back(std::move(m));
    }
    Json out = Json::object();
    out["maps"] = std::move(maps);
    out["placed"] = topography.placed;
    out["unit"] = topography.unit;
    std::cout << out.dump() << "\n";
    return 0;
}

const probe::Registration topographyCommand("topography", runTopography, "topography REQUEST.json");

}  // namespace
