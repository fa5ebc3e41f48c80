// Test-only program: runs the signal-quality scans on samples given as JSON on standard input and
// prints the result as JSON, for the SciPy oracle check.
//
// Input: {"operation": "butterworth", "cutoff": fc, "sampleRate": fs}
//     -> {"coefficients": [b0, b1, b2, a1, a2]}
// Input: {"operation": "stretches", "sampleRate": fs, "chunk": samples per add,
//         "segments": [{"start": s, "channels": [[...], ...]}, ...]}
//     -> {"summary": <bad-stretch summary JSON>, "stretches": [[...lenient], [...standard], [...strict]]}
// Input: {"operation": "channels", "sampleRate": fs, "channels": [[...], ...],
//         "physicalMinimum": lo, "physicalMaximum": hi, "positions": [[x, y, z] or [], ...]}
//     -> {"summary": <bad-channel summary JSON>}
#include <iostream>
#include <iterator>
#include <string>

#include "base/json/Json.h"
#include "preprocessing/BadChannelScanAccumulator.h"
#include "preprocessing/BadStretchAccumulator.h"

namespace {

using nevo::json::Json;

// Feeds the segments through one accumulator in order, so its summary covers them all. The bad
// stretches are then derived from that single summary once per sensitivity, without scanning the
// samples again.
Json stretches(const nevo::json::ObjectReader& r) {
    const auto rate = r.required<double>("sampleRate");
    const auto chunk = static_cast<std::size_t>(r.required<std::int64_t>("chunk"));
    const Json& segments = *r.find("segments");
    int channelCount = 0;
    // The last segment's channel count wins and sizes the accumulator, so every segment must carry
    // the same number of channels. With no segments it stays 0.
    for (const auto& segment : segments) channelCount = static_cast<int>(segment.at("channels").size());
    nevo::BadStretchAccumulator accumulator(channelCount, rate);
    for (const auto& segment : segments) {
        const nevo::json::ObjectReader s(segment);
        const auto samples = s.required<std::vector<std::vector<double>>>("channels");
        accumulator.beginSegment(s.required<double>("start"));
        const std::size_t length = samples.empty() ? 0 : samples[0].size();
        // These spans only view samples, so they must not outlive this iteration of the segment
        // loop.
        std::vector<std::span<const double>> piece(samples.size());
        // Splits the segment into adds of at most chunk samples: a length of 10 with chunk 4 gives
        // pieces of 4, 4 and 2. The chunk must be above 0, or pos would not advance. The length
        // comes from the first channel, so no other channel may be shorter.
        for (std::size_t pos = 0; pos < length; pos += chunk) {
            const std::size_t n = std::min(chunk, length - pos);
            for (std::size_t c = 0; c < samples.size(); ++c) piece[c] = std::span(samples[c]).subspan(pos, n);
            accumulator.add(piece);
        }
    }
    std::vector<std::int64_t> indexes;
    for (int c = 0; c < channelCount; ++c) indexes.push_back(c);
    const auto summary = accumulator.summary(indexes, {}, 0, 0);
    Json perSensitivity = Json::array();
    // The order of this list fixes the order of the arrays in the reply.
    for (const auto sensitivity : nevo::kAllBadChannelSensitivities)
        perSensitivity.push_back(nevo::json::encode(nevo::badStretches(summary, sensitivity)));
    return nevo::json::ObjectWriter().put("summary", summary).put("stretches", perSensitivity).take();
}

Json channels(const nevo::json::ObjectReader& r) {
    const auto rate = r.required<double>("sampleRate");
    const auto samples = r.required<std::vector<std::vector<double>>>("channels");
    const auto positions = r.required<std::vector<std::vector<double>>>("positions");
    std::vector<nevo::BadChannelScanChannel> list;
    for (std::size_t c = 0; c < samples.size(); ++c) {
        // Channels are numbered by their place in the input and labelled E0, E1 and so on; all of
        // them share one physical range.
        nevo::BadChannelScanChannel channel{static_cast<std::int64_t>(c), "E" + std::to_string(c),
                                            r.required<double>("physicalMinimum"),
                                            r.required<double>("physicalMaximum"), std::nullopt};
        // An empty entry leaves the position unset, but each channel still needs an entry: at()
        // throws when the list is too short, which main turns into exit code 1.
        if (positions.at(c).size() == 3)
            channel.position = std::array<double, 3>{positions[c][0], positions[c][1], positions[c][2]};
        list.push_back(channel);
    }
    nevo::BadChannelScanAccumulator accumulator(list, rate);
    const auto n = static_cast<std::size_t>(accumulator.windowLength());
    accumulator.breakRuns();
    std::vector<std::span<const double>> window(samples.size());
    // Only whole windows are added. If n were 256, 1000 samples would give windows at 0, 256 and
    // 512, and the last 232 samples would be left out. The empty check must come first because
    // samples[0] is read after it.
    for (std::size_t pos = 0; !samples.empty() && pos + n <= samples[0].size(); pos += n) {
        for (std::size_t c = 0; c < samples.size(); ++c) window[c] = std::span(samples[c]).subspan(pos, n);
        accumulator.add(window);
    }
    return nevo::json::ObjectWriter().put("summary", accumulator.finish({}, 0, 0)).take();
}

}  // namespace

// Exits with 0 after a reply, 1 on an exception and 2 on an unknown operation. The reply is
// printed last, so a failed operation leaves standard output empty.
int main() {
    using namespace nevo;
    try {
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        const json::Json request = json::parse(input);
        const json::ObjectReader r(request);
        const auto operation = r.required<std::string>("operation");
        json::Json reply;
        if (operation == "butterworth") {
            const auto c =
                butterworthHighPass(r.required<double>("cutoff"), r.required<double>("sampleRate"));
            reply = json::ObjectWriter().put("coefficients", std::vector<double>(c.begin(), c.end())).take();
        } else if (operation == "stretches") {
            reply = stretches(r);
        } else if (operation == "channels") {
            reply = channels(r);
        } else {
            std::cerr << "unknown operation\n";
            return 2;
        }
        std::cout << json::serialize(reply, json::Style::compact) << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
