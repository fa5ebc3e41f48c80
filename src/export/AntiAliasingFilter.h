#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/edf/EDFHeader.h"

// The linear-phase FIR low-pass (Kaiser window) that runs before a segment is decimated by an
// integer factor, and the texts that describe it.
namespace nevo {

// Odd tap count N for decimation by `factor` (81 dB Kaiser design, transition 0.1 / factor).
std::int64_t antiAliasingTapCount(std::int64_t factor);
// The N symmetric taps, cut-off 0.45 / factor cycles per sample, normalised to unit gain at 0 Hz.
std::vector<double> antiAliasingTaps(std::int64_t factor);

// "linear-phase FIR low-pass (Kaiser window), −6 dB at ... Hz, ...".
std::string antiAliasingFilterDescription(double targetSampleRate);
// "LP:115.2Hz FIR 512>256Hz".
std::string segmentPrefilteringText(double sourceSampleRate, double targetSampleRate);
// The signal's prefiltering field as stored in the source header bytes: Latin-1, NULs removed,
// trimmed; empty when the header bytes end before the field's end.
std::string existingPrefiltering(std::string_view headerBytes, const EDFHeader& header,
                                 std::int64_t signalIndex);
// The text for the copy's 80-character prefiltering field: the existing text (cut to leave room)
// followed by the added note.
std::string combinedPrefiltering(std::string_view existing, std::string_view added);

// Filters one block of digital values and keeps every factor-th output: out[k] is the filter
// centred on x[o + k × factor], k = 0 … out.size() − 1. Indexes outside the block are mirrored about
// its first and last sample without repeating them. `extended` is a work buffer reused across calls.
void decimateBlock(std::span<const double> x, std::size_t o, std::int64_t factor,
                   const std::vector<double>& taps, std::span<double> out, std::vector<double>& extended);

}  // namespace nevo
