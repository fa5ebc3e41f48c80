// nevoscan-probe sample ROOT: writes the built-in sample recording with ROOT standing for the
// temporary folder (the file goes to ROOT/SampleRecording/) and prints the file's path on one line.
// A folder or write failure prints {"error": ...} and exits 2.
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "base/Files.h"
#include "import/SampleRecording.h"

namespace {

int runSample(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: nevoscan-probe sample ROOT (ROOT is the temporary folder; the file goes to "
                     "ROOT/SampleRecording/)\n";
        return probe::exitUsage;
    }
    try {
        const std::filesystem::path path = nevo::writeSampleRecording(std::filesystem::path(args[0]));
        std::cout << path.string() << "\n";
        return 0;
    } catch (const nevo::files::FileError& e) {
        return probe::printImportError(e.what());
    }
}

const probe::Registration sample(
    "sample", runSample,
    "sample ROOT   (ROOT stands for the temporary folder: writes ROOT/SampleRecording/"
    "EEG-Nevoscan-Sample-Scalp-EEG.edf)");

}  // namespace
