// nevoscan-probe positions FILE | positions --cap NAME: an electrode position file as read and
// fitted, or a built-in cap's positions. Prints
//   {"format", "frame", "entries": [{"label", "x", "y", "z"}] (as read, landmarks included),
//    "electrodes": [{"label", "point": [x, y, z], "canonical"?}] (fitted unit-sphere directions),
//    "notes": [reader's notes], "fitNotes": [...], "turn": [9 numbers], "needsReview"}
// or for a cap {"positions": [{"label", "name"?, "point": [x, y, z]}]}; {"error": sentence}
// with exit 2 when the file cannot be read.
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "base/json/Json.h"
#include "electrodes/BuiltInElectrodeLayout.h"
#include "electrodes/ElectrodeLayoutFitter.h"
#include "electrodes/ElectrodePositionFile.h"

namespace {

using nevo::json::Json;

Json point(double x, double y, double z) {
    return Json::array({x, y, z});
}

int printCap(const std::string& name) {
    const auto cap = nevo::enums::parse<nevo::BuiltInElectrodeLayout>(name);
    if (!cap) return probe::printImportError("No built-in cap is called " + name + ".");
    const auto positions = nevo::BuiltInCaps::positions(*cap, nevo::mainElectrodeBundle());
    if (!positions) return probe::printImportError("The cap's resource could not be read.");
    Json list = Json::array();
    for (const auto& p : *positions) {
        Json item = Json::object();
        item["label"] = p.label;
        if (p.name) item["name"] = *p.name;
        item["point"] = point(p.x, p.y, p.z);
        list.push_back(std::move(item));
    }
    Json out = Json::object();
    out["positions"] = std::move(list);
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

int runPositions(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "--cap") return printCap(args[1]);
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe positions FILE | positions --cap NAME\n";
        return probe::exitUsage;
    }
    nevo::ElectrodePositionFile file;
    try {
        file = nevo::ElectrodePositionFile::readFile(args[0]);
    } catch (const nevo::ElectrodePositionFileError& e) {
        return probe::printImportError(e.what());
    }
    const auto fit = nevo::ElectrodeLayoutFitter::fit(file.entries, file.frame);
    Json out = Json::object();
    out["format"] = std::string(toRaw(file.format));
    out["frame"] = std::string(toRaw(file.frame));
    Json entries = Json::array();
    for (const auto& e : file.entries) {
        Json item = Json::object();
        item["label"] = e.label;
        item["x"] = e.coordinate.x;
        item["y"] = e.coordinate.y;
        item["z"] = e.coordinate.z;
        entries.push_back(std::move(item));
    }
    out["entries"] = std::move(entries);
    Json electrodes = Json::array();
    for (const auto& e : fit.electrodes) {
        Json item = Json::object();
        item["label"] = e.label;
        item["point"] = point(e.point.x, e.point.y, e.point.z);
        if (e.canonical) item["canonical"] = *e.canonical;
        electrodes.push_back(std::move(item));
    }
    out["electrodes"] = std::move(electrodes);
    out["notes"] = file.notes;
    out["fitNotes"] = fit.notes;
    out["turn"] = std::vector<double>(fit.turn.matrix.begin(), fit.turn.matrix.end());
    out["needsReview"] = fit.needsReview;
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

const probe::Registration positions("positions", runPositions, "positions FILE | positions --cap NAME");

}  // namespace
