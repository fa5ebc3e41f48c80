// Test-only program: runs extended Infomax or the whole ICA unmixer on raw single-precision
// sample-major data read from a file and prints the outcome as JSON, for the MNE oracle check.
//
// Usage: nevoscan-ica infomax|unmix <data.f32> <samples> <width> <seed> <maxPasses>
//        nevoscan-ica spectrum <data.f32> <samples> <sampleRate>  (prints {"power", "binSpacing"})
// Output: {"weights", "bias", "passes", "converged", "change", "learningRate", "seconds"} and, for
// unmix, also {"unmixing", "mixing", "components", "rank", "varianceShare"}.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/json/Json.h"
#include "preprocessing/ExtendedInfomax.h"
#include "preprocessing/ICAComponentScoring.h"
#include "preprocessing/ICAUnmixer.h"

// Reads raw floats from a file, runs one computation on them and prints the result as a single
// JSON line. The spectrum command has its own argument count and is handled first; the two fitting
// modes share the reading, the timing and the common output fields. A wrong argument count returns
// 2.
int main(int argc, char** argv) {
    using namespace nevo;
    if (argc == 5 && std::string(argv[1]) == "spectrum") {
        std::vector<float> data(static_cast<std::size_t>(numbers::parseInteger(argv[3]).value()));
        std::ifstream in(argv[2], std::ios::binary);
        in.read(reinterpret_cast<char*>(data.data()),
                static_cast<std::streamsize>(data.size() * sizeof(float)));
        // Reading fewer bytes than asked for sets the stream's fail state, so a file shorter than
        // the stated sample count ends here. Bytes beyond that count are not read.
        if (!in) return 1;
        const auto spectrum = icaComponentSpectrum(data, numbers::parseDouble(argv[4]).value());
        json::Json out = json::Json::object();
        out["power"] = spectrum.power;
        out["binSpacing"] = spectrum.binSpacing;
        std::cout << out.dump() << "\n";
        return 0;
    }
    if (argc != 7) {
        std::cerr << "usage: nevoscan-ica infomax|unmix <data.f32> <samples> <width> <seed> <maxPasses>\n";
        return 2;
    }
    try {
        const std::string mode = argv[1];
        // An argument that does not parse makes value() throw, which the handler below turns into
        // a message and exit code 1.
        const auto n = numbers::parseInteger(argv[3]).value();
        const auto width = numbers::parseInteger(argv[4]).value();
        const auto seed = std::stoull(argv[5]);
        ExtendedInfomax::Settings settings;
        settings.maxPasses = numbers::parseInteger(argv[6]).value();
        // One float per sample and channel, with all channels of a sample side by side: 1000
        // samples of width 4 make 4000 floats, or 16000 bytes, in the machine's own byte order.
        std::vector<float> data(static_cast<std::size_t>(n * width));
        std::ifstream in(argv[2], std::ios::binary);
        in.read(reinterpret_cast<char*>(data.data()),
                static_cast<std::streamsize>(data.size() * sizeof(float)));
        if (!in) throw std::runtime_error("cannot read the data file");

        json::Json out = json::Json::object();
        // Started after the file is read, so the reported seconds leave out the loading.
        const auto start = std::chrono::steady_clock::now();
        // Declared outside the branches so that both modes fill it and the shared fields below are
        // written once.
        ExtendedInfomax::Result infomax;
        if (mode == "infomax") {
            infomax = ExtendedInfomax::fit(data, n, width, width, seed, settings);
        } else {
            // The samples are moved into the call and must not be used after it.
            const auto fit = ICAUnmixer::fit(std::move(data), n, width, seed, std::nullopt, settings);
            infomax = fit.infomax;
            out["unmixing"] = fit.unmixing;
            out["mixing"] = fit.mixing;
            out["components"] = fit.components;
            out["rank"] = fit.rank;
            out["varianceShare"] = fit.varianceShare;
        }
        // In unmix mode this span also includes storing the matrices in the JSON above, not just
        // the fit.
        out["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out["weights"] = infomax.weights;
        out["bias"] = infomax.bias;
        out["passes"] = infomax.passes;
        out["converged"] = infomax.converged;
        out["change"] = infomax.change;
        out["learningRate"] = infomax.learningRate;
        std::cout << out.dump() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
