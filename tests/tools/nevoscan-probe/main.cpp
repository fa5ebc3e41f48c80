// nevoscan-probe: a test-only program that prints what the core reads from a file as JSON, so
// that oracle checks can compare it with the field's reference tools. Not installed.
#include <malloc.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include <nlohmann/json.hpp>

#include "Command.h"

namespace probe {

std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

int printImportError(const std::string& sentence) {
    std::cout << nlohmann::json{{"error", sentence}}.dump() << "\n";
    return exitImportError;
}

}  // namespace probe

int main(int argc, char** argv) {
    // The heap settings of the application (src/app/ui/main.cpp), so that what the probe measures
    // of time and memory is what the application spends: chunk buffers stay on the heap instead
    // of being mapped, zero-filled and unmapped for every chunk.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        for (const auto& c : probe::commands()) {
            if (c.name != args[0]) continue;
            try {
                return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
            } catch (const std::exception& e) {
                std::cerr << "nevoscan-probe " << c.name << ": " << e.what() << "\n";
                return 1;
            }
        }
    }
    std::cerr << "usage:\n";
    for (const auto& c : probe::commands()) std::cerr << "  nevoscan-probe " << c.usage << "\n";
    return probe::exitUsage;
}
