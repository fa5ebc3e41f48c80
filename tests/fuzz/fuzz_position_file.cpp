// Feeds arbitrary bytes to the electrode position readers under a file name whose extension the
// first byte chooses, and fits what they accept onto the head sphere. A refusal must be an
// ElectrodePositionFileError; a coordinate or fitted point that is not finite, a label that is not
// valid UTF-8, anything else that escapes, a crash or a sanitizer report is a finding.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "electrodes/ElectrodeLayoutFitter.h"
#include "electrodes/ElectrodePositionFile.h"

namespace {

using namespace nevo;

constexpr std::array<std::string_view, 12> kNames{"cap.loc", "cap.ced", "cap.xyz",  "cap.sfp",
                                                  "cap.elp", "cap.elc", "cap.bvef", "electrodes.tsv",
                                                  "cap.txt", "cap.csv", "cap",      "cap.tsv"};

bool finite(double x, double y, double z) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view name = kNames[data[0] % kNames.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    ElectrodePositionFile file;
    try {
        file = ElectrodePositionFile::read(text, name);
    } catch (const ElectrodePositionFileError&) {
        return 0;
    }
    for (const auto& e : file.entries) {
        if (!finite(e.coordinate.x, e.coordinate.y, e.coordinate.z)) std::abort();
        if (!text::isValidUtf8(e.label)) std::abort();
    }
    for (const auto& note : file.notes)
        if (!text::isValidUtf8(note)) std::abort();
    const ElectrodeLayoutFitter::Result fitted =
        ElectrodeLayoutFitter::fit(ElectrodePositionFile::withoutLandmarks(file.entries), file.frame);
    for (const auto& p : fitted.electrodes)
        if (!finite(p.point.x, p.point.y, p.point.z)) std::abort();
    if (fitted.meanErrorDegrees && !std::isfinite(*fitted.meanErrorDegrees)) std::abort();
    return 0;
}
