// Test-only probe for the oracle checks: reads {"preset": <montage preset or null>,
// "traces": [<signal trace>...]} from standard input and writes {"rows": [<signal trace>...]},
// the rows of applyMontage, to standard output.

#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/json/Json.h"
#include "signal/Montage.h"

int main() {
    try {
        const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        const nevo::json::Json request = nevo::json::parse(input);
        const nevo::json::ObjectReader reader(request);
        const auto preset = reader.optional<nevo::MontagePreset>("preset");
        const auto traces = reader.required<std::vector<nevo::SignalTrace>>("traces");
        nevo::json::Json reply = nevo::json::Json::object();
        reply["rows"] = nevo::json::encode(nevo::applyMontage(preset, traces));
        std::cout << nevo::json::serialize(reply, nevo::json::Style::compact);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
