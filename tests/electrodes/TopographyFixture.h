#pragma once

// Power-spectrum results for the topography tests: channel results with chosen band powers and
// validities, and the text goldens kept in data/ beside this file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo::testing {

inline AnalysisResultValidity valid() {
    return {"valid", std::nullopt, "research-integrity-2"};
}

inline AnalysisResultValidity unavailable() {
    return {"unavailable", std::string("no bins"), "research-integrity-2"};
}

// A recorded channel whose five mapped bands have absolute power `absolute` x (band number + 1)
// and relative power `relative`, all valid.
inline PowerSpectrumChannelResult channelResult(std::string label, double absolute, double relative = 0.2) {
    PowerSpectrumChannelResult r;
    r.channelLabel = std::move(label);
    double factor = 1;
    for (auto band : kAllPowerSpectrumFrequencyBands) {
        if (band == PowerSpectrumFrequencyBand::infraslow) continue;
        r.bandPowers.push_back({band, absolute * factor, relative, valid(), valid()});
        factor += 1;
    }
    return r;
}

inline PowerSpectrumBandPower& bandOf(PowerSpectrumChannelResult& result, PowerSpectrumFrequencyBand band) {
    for (auto& p : result.bandPowers)
        if (p.band == band) return p;
    throw std::logic_error("band missing");
}

inline const std::vector<std::string>& tenTwentyLabels() {
    static const std::vector<std::string> labels = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8",
                                                    "T7",  "C3",  "Cz", "C4", "T8", "P7", "P3",
                                                    "Pz",  "P4",  "P8", "O1", "O2"};
    return labels;
}

// An analysis over the 10-20 labels, the value growing with the label's place in the list.
inline PowerSpectrumAnalysis tenTwentyAnalysis() {
    PowerSpectrumAnalysis analysis;
    analysis.id = Uuid::parse("0B6C8E2A-5D4F-4C3B-9A1E-2F7D6C5B4A39").value();
    double value = 1;
    for (const auto& label : tenTwentyLabels()) {
        analysis.channelResults.push_back(channelResult(label, value, value / 100));
        value += 1;
    }
    return analysis;
}

inline std::filesystem::path textGoldenPath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "data" / name;
}

// Compares a text with its golden; with NEVOSCAN_UPDATE_GOLDENS=1 the golden is written instead.
inline void expectMatchesTextGolden(const std::string& text, const std::string& name) {
    const auto path = textGoldenPath(name);
    if (const char* update = std::getenv("NEVOSCAN_UPDATE_GOLDENS"); update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "golden missing: " << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << "differs from " << path;
}

}  // namespace nevo::testing
