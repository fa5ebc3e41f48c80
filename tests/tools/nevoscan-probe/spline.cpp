// nevoscan-probe spline POSITIONS.json: the spherical-spline interpolation matrix.
// Input: {"electrodes": [[x, y, z], ...], "points": [[x, y, z], ...], optional "values": [...] and
// "gridSize": n}. Points are unit vectors. Output: {"matrix": [[w per electrode] per point]}, row i
// the weights that carry the electrode values to point i (the series kernel); with values and a
// grid size also {"grid": [cell or null, ...]} from the fitted spline. {"error": ...} with exit 2
// when the spline cannot be fitted.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Command.h"
#include "base/json/Json.h"
#include "electrodes/ScalpSphericalLayout.h"

namespace {

namespace layout = nevo::ScalpSphericalLayout;
using nevo::json::Json;

std::vector<layout::Point> readPoints(const Json& array) {
    std::vector<layout::Point> out;
    for (const Json& p : array)
        out.push_back({p.at(0).get<double>(), p.at(1).get<double>(), p.at(2).get<double>()});
    return out;
}

int runSpline(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe spline POSITIONS.json\n";
        return probe::exitUsage;
    }
    std::ifstream in(args[0], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Json request = nevo::json::parse(bytes);
    const auto electrodes = readPoints(request.at("electrodes"));
    const auto targets = readPoints(request.at("points"));

    // Column k of the matrix is the spline through the k-th unit vector of values.
    std::vector<layout::Spline> columns;
    for (std::size_t k = 0; k < electrodes.size(); ++k) {
        std::vector<double> unit(electrodes.size(), 0.0);
        unit[k] = 1;
        const auto fit = layout::fitSpline(electrodes, unit);
        if (!fit) return probe::printImportError("The spline could not be fitted.");
        columns.push_back(*fit);
    }
    Json matrix = Json::array();
    for (const layout::Point& t : targets) {
        Json row = Json::array();
        for (const layout::Spline& s : columns) {
            double v = s.constant;
            for (std::size_t j = 0; j < electrodes.size(); ++j) {
                const layout::Point& p = electrodes[j];
                v += s.weights[j] * layout::kernel(t.x * p.x + t.y * p.y + t.z * p.z);
            }
            row.push_back(v);
        }
        matrix.push_back(std::move(row));
    }
    Json out = Json::object();
    out["matrix"] = std::move(matrix);
    if (request.contains("values") && request.contains("gridSize")) {
        const auto values = request.at("values").get<std::vector<double>>();
        const auto fit = layout::fitSpline(electrodes, values);
        if (!fit) return probe::printImportError("The spline could not be fitted.");
        Json grid = Json::array();
        for (const auto& cell : layout::interpolateGrid(request.at("gridSize").get<int>(), fit->positions,
                                                        fit->weights, fit->constant))
            grid.push_back(cell ? Json(*cell) : Json(nullptr));
        out["grid"] = std::move(grid);
        out["weights"] = fit->weights;
        out["constant"] = fit->constant;
    }
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

const probe::Registration spline(
    "spline", runSpline,
    "spline POSITIONS.json  ({\"electrodes\": [[x,y,z]...], \"points\": [[x,y,z]...], "
    "optional \"values\": [...], \"gridSize\": n})");

}  // namespace
