/*
 * Supplies the wording and the heat map cells of the spectrogram figure. The caption describes the
 * analysis as a whole, while the heading describes one channel and shrinks to its label when there
 * is no metadata. Each heat map is coloured over its own channel's dB range, so the same colour in
 * two panels can stand for different powers.
 */
#include "export/engine/SpectrogramFigureTexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/Numbers.h"

namespace nevo::ResearchExportEngine {

namespace {

std::string general6(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    return {buffer, end};
}

}  // namespace

std::vector<std::string> spectrogramCaptionLines(const SpectrogramAnalysis& analysis) {
    const SpectrogramParameters& p = analysis.parameters;
    std::string labels;
    for (const auto& result : analysis.channelResults) {
        if (!labels.empty()) labels += ", ";
        labels += result.channelLabel;
    }
    std::string unit = "Sample rate: " + p.sampleRateSummary + " | Power unit: ";
    if (p.psdUnitMetadata) {
        unit += p.psdUnitMetadata->normalizedUnitLabel + " | source: ";
        unit += p.psdUnitMetadata->unitSource == PSDUnitSource::edfPhysicalDimension
                    ? "EDF physical dimension"
                    : "fallback sample units";
    } else {
        unit += "Unavailable | source: no analyzed channels";
    }
    // The window is shown by its two ends, the second computed from the duration: start 10 and
    // duration 30 read 10.00 to 40.00 s.
    return {
        "Window: " + numbers::fixed(p.startTime, 2) + "\xE2\x80\x93" +
            numbers::fixed(p.startTime + p.duration, 2) + " s | analyzed channels: " + labels,
        unit,
        "Segment: " + p.segmentLengthSummary + ", requested overlap " + p.requestedOverlap + ", actual hop " +
            p.actualHopSamplesSummary + " (" + p.actualHopSecondsSummary + ")",
        p.timeBinSamplingNote,
        "Colour = 10 log10 power (dB); brighter = higher power. Not for clinical use.",
    };
}

// The label comes from the result and all other values from the metadata, so the caller must pass
// a matching pair; nothing here compares them. A zero or negative gap reads "gap 0".
std::string spectrogramSamplingNote(const SpectrogramChannelMetadata& metadata,
                                    const SpectrogramChannelResult& result) {
    return result.channelLabel + " | fs " + general6(metadata.sampleRate) + " Hz | " +
           metadata.normalizedPowerUnit + " | segment " + numbers::integer(metadata.segmentLengthSamples) +
           " | nominal hop " + numbers::integer(metadata.nominalHopSamples) + " | actual hop " +
           numbers::integer(metadata.actualHopSamples) + " (" + general6(metadata.actualHopSeconds) +
           " s) | " +
           (metadata.gapSamples < 1 ? std::string("gap 0") : "gap " + numbers::integer(metadata.gapSamples)) +
           " | " + (metadata.timeBinCapApplied ? "400-bin cap applied" : "cap not applied");
}

std::string spectrogramChannelHeading(const SpectrogramChannelResult& result,
                                      const std::optional<SpectrogramChannelMetadata>& metadata) {
    return metadata ? spectrogramSamplingNote(*metadata, result) : result.channelLabel;
}

// Gives every bin an equal share of the rectangle, whatever the actual times and frequencies are,
// so the axis labels fit only evenly spaced bins. Frequency index 0 lies at the bottom.
void drawSpectrogramHeatMap(figures::Surface& surface, const SpectrogramChannelResult& result,
                            const figures::Rect& rect) {
    const std::size_t timeBins = result.times.size();
    const std::size_t frequencyBins = result.frequencies.size();
    // Also keeps the two divisions below from dividing by zero.
    if (timeBins == 0 || frequencyBins == 0) return;
    const double cellWidth = rect.width / static_cast<double>(timeBins);
    const double cellHeight = rect.height / static_cast<double>(frequencyBins);
    // The lower limit avoids a division by zero when all powers are equal; each such cell then
    // gets the colour for 0.
    const double range = std::max(result.maxDB - result.minDB, 1e-6);
    // Unlike the CSV export this accepts a matrix that is too small: missing columns or values
    // leave the background showing, and surplus ones are ignored.
    for (std::size_t i = 0; i < timeBins && i < result.powerDB.size(); ++i) {
        const auto& column = result.powerDB[i];
        const std::size_t rows = std::min(column.size(), frequencyBins);
        const double left = rect.minX() + static_cast<double>(i) * cellWidth;
        for (std::size_t j = 0; j < rows; ++j) {
            const double bottom = rect.maxY() - static_cast<double>(j) * cellHeight;
            // Extends each cell half a point to the right and upwards to hide seams. The next
            // column and the next row are painted later and cover the overlap.
            const figures::Rect cell{left, bottom - (cellHeight + 0.5), cellWidth + 0.5, cellHeight + 0.5};
            // With a range of -20 to 30 dB, a value of -5 gives 15 / 50 = 0.3.
            surface.fillRect(cell, spectrogramColor((column[j] - result.minDB) / range));
        }
    }
}

}  // namespace nevo::ResearchExportEngine
