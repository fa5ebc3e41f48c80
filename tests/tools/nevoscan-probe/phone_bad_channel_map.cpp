// nevoscan-probe phone-bad-channel-map SIDE LABEL...: the compact bad-channel map of the labels
// placed by the built-in table on a drawing SIDE points wide, as {"centreX", "centreY", "radius",
// "electrodes": [{"label", "x", "y", "z", "px", "py"}]}: the unit point and the drawn point.
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "base/json/Json.h"
#include "compact/preprocess/PhoneBadChannelMap.h"
#include "electrodes/ScalpMapPicture.h"

namespace {

namespace pp = nevo::compact::preprocess;

int runPhoneBadChannelMap(const std::vector<std::string>& args) {
    double side = 0;
    try {
        side = args.size() >= 2 ? std::stod(args[0]) : 0;
    } catch (...) {
        side = 0;
    }
    if (args.size() < 2 || !(side > 0)) {
        std::cerr << "usage: nevoscan-probe phone-bad-channel-map SIDE LABEL...\n";
        return probe::exitUsage;
    }
    const std::vector<std::string> labels(args.begin() + 1, args.end());
    const auto head = pp::phoneHeadGeometry(side);
    const auto drawn = pp::phoneBadChannelMap(labels, {}, {}, std::nullopt, false, side);
    const auto placed = nevo::scalpPositions(labels, std::nullopt);
    nevo::json::Json electrodes = nevo::json::Json::array();
    for (std::size_t i = 0; i < drawn.size() && i < placed.size(); ++i) {
        nevo::json::Json e = nevo::json::Json::object();
        e["label"] = drawn[i].label;
        e["x"] = placed[i].point.x;
        e["y"] = placed[i].point.y;
        e["z"] = placed[i].point.z;
        e["px"] = drawn[i].at.x;
        e["py"] = drawn[i].at.y;
        electrodes.push_back(std::move(e));
    }
    nevo::json::Json out = nevo::json::Json::object();
    out["centreX"] = head.centreX;
    out["centreY"] = head.centreY;
    out["radius"] = head.radius;
    out["electrodes"] = std::move(electrodes);
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

const probe::Registration phoneBadChannelMap("phone-bad-channel-map", runPhoneBadChannelMap,
                                             "phone-bad-channel-map SIDE LABEL...");

}  // namespace
