/*
 * Builds the identifier texts of the preview records from a channel part and a time, frequency or
 * band; two records of one channel with the same such value share an id.
 */
#include "model/preprocessing/PreprocessingComparisonRecords.h"

#include <algorithm>

#include "base/Numbers.h"

namespace nevo {

std::string previewNumberText(double value) {
    std::string text = numbers::shortest(value);
    // A text with a point, an exponent or letters fails this test and stays as it is; "2" becomes
    // "2.0".
    const bool whole = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c == '-' || (c >= '0' && c <= '9');
    });
    if (whole) text += ".0";
    return text;
}

namespace {
const std::string& channelPart(const std::optional<std::string>& channelID, const std::string& label) {
    return channelID ? *channelID : label;
}
}  // namespace

std::string TracePreviewPoint::id() const {
    return channelPart(channelID, channelLabel) + "-" + previewNumberText(timeSeconds);
}

std::string PSDPreviewPoint::id() const {
    return channelPart(channelID, channelLabel) + "-" + previewNumberText(frequencyHz);
}

std::string BandPowerChange::id() const {
    return channelPart(channelID, channelLabel) + "-" + std::string(toRaw(band));
}

}  // namespace nevo
