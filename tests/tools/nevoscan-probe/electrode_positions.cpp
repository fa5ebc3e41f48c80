// nevoscan-probe electrode-positions: the electrode position table as
// {"positions": {"LABEL": [x, y, z], ...}, "tenTen": [...], "tenFive": [...], "ears": [...]}.
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "base/json/Json.h"
#include "electrodes/ScalpSphericalLayout.h"

namespace {

namespace layout = nevo::ScalpSphericalLayout;

// Keeps the set's own iteration order; an empty set gives [] and not null.
nevo::json::Json labels(const layout::LabelSet& set) {
    nevo::json::Json out = nevo::json::Json::array();
    for (const std::string& label : set) out.push_back(label);
    return out;
}

// Takes no file or option: the output depends only on the layout's built-in tables, so two runs of
// one build can be compared as text.
int runElectrodePositions(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::cerr << "usage: nevoscan-probe electrode-positions\n";
        return probe::exitUsage;
    }
    nevo::json::Json positions = nevo::json::Json::object();
    // Three plain numbers in braces become a JSON array, so the order x, y, z is all that tells a
    // reader which is which.
    for (const auto& [label, p] : layout::positions()) positions[label] = {p.x, p.y, p.z};
    nevo::json::Json out = nevo::json::Json::object();
    out["positions"] = std::move(positions);
    out["tenTen"] = labels(layout::tenTenLabels());
    out["tenFive"] = labels(layout::tenFiveLabels());
    out["ears"] = labels(layout::earLabels());
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

// Its constructor ties the command name to the function and the usage text.
const probe::Registration electrodePositions("electrode-positions", runElectrodePositions,
                                             "electrode-positions");

}  // namespace
