// nevoscan-probe electrode-map FILE [--cap NAME]: the workspace electrode map page's model of a
// recording (optionally placed with a built-in cap first), as
//   {"content", "guess": {"system", "title", "reason"}, "isProjected", "outerRadius",
//    "electrodes": [{"id", "label", "x", "y", "presence", "region", "channels", "rows"}],
//    "lines": [{"id", "from", "to", "recordedPair"}], "shafts": [{"id", "contacts", "rows"}],
//    "notOnMap": [{"channel", "label", "note"}], "pairsNotDrawn": [{"id", "label", "note"}],
//    "unplaced": [labels], "density" (at the open width 306): {"mode", "diameter"}}.
// nevoscan-probe electrode-colour FILE START DURATION CHOICE [--relative]: the colour measure of
// the window's channels, {"values": {label: value}, "unit", "caption", "isLogarithmic", "range"}
// or null for a choice that measures nothing. A refused read prints {"error": ...} (exit 2).
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "base/Errors.h"
#include "base/Timestamp.h"
#include "base/json/Json.h"
#include "electrodes/ElectrodeColourMeasure.h"
#include "electrodes/ElectrodeMapFigure.h"
#include "electrodes/ElectrodeMapPageModel.h"
#include "electrodes/ElectrodePlacementCandidate.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace {

using nevo::json::Json;

// Starting from an explicit array makes an empty list print as [] and not as null.
Json strings(const std::vector<std::string>& list) {
    Json out = Json::array();
    for (const auto& s : list) out.push_back(s);
    return out;
}

// Builds a recording from the file's header alone, places it with the cap if one is named, then
// makes the page model and copies it into JSON part by part. The text is printed only at the end,
// so a refused file gives just the error.
int runElectrodeMap(const std::vector<std::string>& args) {
    // Only two shapes pass: FILE alone, or exactly three arguments with --cap in the middle. The
    // size is tested before args[1] is read.
    if (args.size() != 1 && !(args.size() == 3 && args[1] == "--cap")) {
        std::cerr << "usage: nevoscan-probe electrode-map FILE [--cap NAME]\n";
        return probe::exitUsage;
    }
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        nevo::Recording recording = probe::probeRecording(header);
        // The selection has to be set before the candidates, the rows and the model are made, as
        // all three are worked out from this recording.
        recording.selectedChannelIndexes = probe::channelsOrAll({}, header);
        if (args.size() == 3) {
            const auto cap = nevo::enums::parse<nevo::BuiltInElectrodeLayout>(args[2]);
            // A wrong cap name is reported as a JSON error and not as a usage error, since the
            // command line itself had the right form.
            if (!cap) return probe::printImportError("No built-in cap is called " + args[2] + ".");
            const auto candidates =
                nevo::ElectrodePlacementCandidate::candidates(recording, {}, nevo::mainElectrodeBundle());
            // The cap is wrapped in the candidate's Source type so that it can be compared
            // directly with each candidate's source below.
            const nevo::ElectrodePlacementCandidate::Source source =
                nevo::ElectrodePlacementCandidate::BuiltIn{*cap};
            // Only the candidate that stems from the named cap is applied. If none matches, the
            // recording keeps the layout it had and the map is still printed.
            for (const auto& c : candidates)
                if (c.source == source) recording.electrodeLayout = c.recordingLayout(nevo::Timestamp::now());
        }
        // Rows and model are made only now, after the cap's layout is in the recording; made
        // earlier, they would describe the recording without the cap.
        const auto model =
            nevo::ElectrodeMapPageModel::make(recording, nevo::ElectrodeMapRow::rows(recording));
        // A reference into model, so model has to live until the last part of the map has been
        // copied out.
        const auto& map = model.map;
        Json out = Json::object();
        out["content"] = std::string(nevo::toRaw(model.content));
        // The system appears twice: "system" is the raw value, fit for comparing, and "title" and
        // "reason" are the model's texts.
        Json guess = Json::object();
        guess["system"] = std::string(nevo::toRaw(model.guess.system));
        guess["title"] = model.guess.title;
        guess["reason"] = model.guess.reason;
        out["guess"] = std::move(guess);
        out["isProjected"] = map.isProjected;
        out["outerRadius"] = nevo::electrodeMapOuterRadius(map);
        Json electrodes = Json::array();
        for (const auto& e : map.electrodes) {
            Json item = Json::object();
            item["id"] = e.id;
            item["label"] = e.name;
            item["x"] = e.x;
            item["y"] = e.y;
            // Two presences are named outright and whatever is left prints as "missing", so a
            // presence added to the enum later would also come out as "missing" until it gets a
            // case here.
            item["presence"] = e.presence == nevo::ElectrodeMap::Presence::shown      ? "shown"
                               : e.presence == nevo::ElectrodeMap::Presence::notShown ? "notShown"
                                                                                      : "missing";
            item["region"] = std::string(nevo::toRaw(e.region));
            item["channels"] = strings(e.channelLabels);
            item["rows"] = strings(e.rowIDs);
            electrodes.push_back(std::move(item));
        }
        out["electrodes"] = std::move(electrodes);
        // The ends of a line are given by electrode name, so they match an electrode's "label" in
        // the output and not necessarily its "id".
        Json lines = Json::array();
        for (const auto& l : map.lines) {
            Json item = Json::object();
            item["id"] = l.id;
            item["from"] = l.fromName;
            item["to"] = l.toName;
            item["recordedPair"] = l.isRecordedPair;
            lines.push_back(std::move(item));
        }
        out["lines"] = std::move(lines);
        Json shafts = Json::array();
        for (const auto& s : map.shafts) {
            Json item = Json::object();
            item["id"] = s.id;
            item["contacts"] = s.summaryText();
            item["rows"] = strings(s.rowIDs);
            shafts.push_back(std::move(item));
        }
        out["shafts"] = std::move(shafts);
        // Channels without a place on the map are listed with their index and a note, so that a
        // reader can tell left out from lost.
        Json others = Json::array();
        for (const auto& c : map.otherChannels) {
            Json item = Json::object();
            item["channel"] = c.channelIndex;
            item["label"] = c.label;
            item["note"] = c.note;
            others.push_back(std::move(item));
        }
        out["notOnMap"] = std::move(others);
        Json pairs = Json::array();
        for (const auto& p : map.pairsNotDrawn) {
            Json item = Json::object();
            item["id"] = p.id;
            item["label"] = p.label;
            item["note"] = p.note;
            pairs.push_back(std::move(item));
        }
        out["pairsNotDrawn"] = std::move(pairs);
        out["unplaced"] = strings(model.unplacedLabels);
        // The density depends on how far apart the points lie, and so on the width: the mode and
        // diameter printed hold for the open width only.
        const auto geometry = nevo::ElectrodeMapFigureGeometry::make(map, nevo::kElectrodeMapFigureOpenWidth);
        const auto density =
            nevo::ElectrodeMapDensity::make(nevo::ElectrodeMapFigurePoints::make(map, geometry).inOrder());
        Json d = Json::object();
        // Every mode other than named prints as "dots".
        d["mode"] = density.mode == nevo::ElectrodeMapDensity::Mode::named ? "named" : "dots";
        d["diameter"] = density.diameter;
        out["density"] = std::move(d);
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

// Reads the window's traces, measures them by the chosen colour and prints the values by channel
// label. Nothing is placed on a map here, so the file needs no electrode layout.
int runElectrodeColour(const std::vector<std::string>& args) {
    // True only with exactly five arguments and the flag last, so a fifth word other than
    // --relative falls through to the usage text below.
    const bool relative = args.size() == 5 && args[4] == "--relative";
    nevo::ElectrodeColourChoice choice;
    // The order of the tests matters: the count is settled first, so args[3] exists when it is
    // parsed. That call also fills choice, which is not read if parsing fails.
    if ((args.size() != 4 && !relative) || !nevo::fromRaw(args[3], choice)) {
        std::cerr << "usage: nevoscan-probe electrode-colour FILE START DURATION CHOICE [--relative]\n";
        return probe::exitUsage;
    }
    // START and DURATION are args[1] and args[2], hence the 1. A window that does not parse ends
    // as a usage error before the file is opened.
    const auto window = probe::windowArguments(args, 1, args.size());
    if (!window) return probe::exitUsage;
    try {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(args[0]);
        const nevo::SignalDataReader reader(args[0], header);
        const auto traces = reader.read(probe::channelsOrAll({}, header), window->start, window->duration);
        // Gets the same start and duration as the read above; the two must stay in step, or the
        // measure would be told of another window than the traces cover.
        const auto measured = nevo::ElectrodeColourResult::measure(choice, relative, traces, std::nullopt,
                                                                   window->start, window->duration);
        // A choice that measures nothing is a valid answer and not a failure: it prints a bare
        // null and returns 0.
        if (!measured) {
            std::cout << "null\n";
            return 0;
        }
        // The values, unit and caption below come straight from the measure; only the colour range
        // is taken from this derived result.
        const auto result = nevo::ElectrodeColourResult::from(measured);
        Json out = Json::object();
        Json values = Json::object();
        for (const auto& [label, value] : measured->values) values[label] = value;
        out["values"] = std::move(values);
        out["unit"] = measured->unit;
        out["caption"] = measured->caption;
        out["isLogarithmic"] = measured->isLogarithmic;
        // Printed as [lower, upper, isLogarithmic], for example [0.5, 20, true], or as null when
        // the result has no range.
        out["range"] =
            result->range
                ? Json::array({result->range->lower, result->range->upper, result->range->isLogarithmic})
                : Json();
        std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
        return 0;
    } catch (const nevo::UserFacingError& e) {
        return probe::printImportError(e.what());
    }
}

// These namespace-scope objects register their commands when they are constructed at program
// start, so no other code has to call the two functions by name.
const probe::Registration electrodeMap("electrode-map", runElectrodeMap, "electrode-map FILE [--cap NAME]");
const probe::Registration electrodeColour("electrode-colour", runElectrodeColour,
                                          "electrode-colour FILE START DURATION CHOICE [--relative]");

}  // namespace
