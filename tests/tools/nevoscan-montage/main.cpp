// Test-only probe for the oracle checks. Reads one request from standard input:
//   {"preset": <montage preset or null>, "traces": [<signal trace>...]}
// or, to montage a recording file,
//   {"preset": ..., "file": <path>, "start": s, "duration": s, "detectPairs": bool}
// where every signal channel of the file is read and, with detectPairs, the preset's pairs are
// replaced by the proposal for the file's channels. Writes {"rows": [<signal trace>...],
// "pairs": [<bipolar pair>...]}: the rows of applyMontage and the pairs it used.

#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/json/Json.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "signal/BipolarChains.h"
#include "signal/Montage.h"
#include "signal/SignalDataReader.h"

int main() {
    try {
        const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        const nevo::json::Json request = nevo::json::parse(input);
        const nevo::json::ObjectReader reader(request);
        auto preset = reader.optional<nevo::MontagePreset>("preset");
        std::vector<nevo::SignalTrace> traces;
        if (const auto file = reader.optional<std::string>("file")) {
            const nevo::EDFHeader header = nevo::EDFParser::parseHeader(*file);
            std::vector<std::int64_t> channels;
            for (const auto& channel : header.signalChannels()) channels.push_back(channel.index);
            const nevo::SignalDataReader data(*file, header);
            traces =
                data.read(channels, reader.required<double>("start"), reader.required<double>("duration"));
            if (preset && reader.withDefault("detectPairs", false))
                preset->bipolarPairs = nevo::detectBipolarPairs(header.channels);
        } else {
            traces = reader.required<std::vector<nevo::SignalTrace>>("traces");
        }
        nevo::json::Json reply = nevo::json::Json::object();
        reply["rows"] = nevo::json::encode(nevo::applyMontage(preset, traces));
        reply["pairs"] = nevo::json::encode(preset ? preset->bipolarPairs : std::vector<nevo::BipolarPair>{});
        std::cout << nevo::json::serialize(reply, nevo::json::Style::compact);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
