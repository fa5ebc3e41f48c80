/*
 * Answers questions about a parsed EDF or BDF header and supplies the user sentences for failed
 * imports. The header and channel methods only read fields. The reserved text and the annotation
 * flags decide whether plus-style timekeeping applies. For a discontinuous recording,
 * requireContinuousRange clips a time range to the recording, looks for one segment that holds it,
 * and otherwise throws an error whose text comes from describeGapCrossing.
 */
#include "model/edf/EDFHeader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo {

std::string ImportError::sentence(Code code) {
    switch (code) {
        case Code::unsupportedFile:
            return "This file could not be opened as EDF / EDF+, BDF / BDF+ or CSV. Please check the file "
                   "format.";
        case Code::invalidHeader:
            return "The EDF / BDF header could not be parsed.";
        case Code::corruptHeader:
            return "The EDF / BDF header appears incomplete or corrupted. The app cannot safely parse this "
                   "file.";
        case Code::signalReadFailed:
            return "Signal viewing is unavailable for this window.";
        case Code::invalidEDFTimekeeping:
            return "The EDF+ / BDF+ timekeeping is missing or inconsistent: every data record must start "
                   "with "
                   "its onset, and EDF+C and BDF+C records must follow each other without gaps or overlaps. "
                   "The app cannot safely align samples and events.";
    }
    return {};
}

ImportError::ImportError(Code code) : UserFacingError(sentence(code)), code_(code) {}

std::string EDFChannel::sampleRateLabel() const {
    // Whole-number rates inside the 64-bit range are written as integers; a whole rate beyond it
    // (only a crafted header gets there) is written with no decimals.
    if (std::isfinite(sampleRate) && sampleRate == std::trunc(sampleRate)) {
        constexpr double limit = 9223372036854775808.0;  // 2^63
        if (sampleRate > -limit && sampleRate < limit)
            return numbers::integer(static_cast<std::int64_t>(sampleRate)) + " Hz";
        return numbers::fixed(sampleRate, 0) + " Hz";
    }
    return numbers::fixed(sampleRate, 2) + " Hz";
}

// An absent bytesPerSample means 16-bit samples; 3 means 24-bit, hence the limits -8388608 to
// 8388607. The physical limits may run downwards, so 100 to -100 passes, but the digital limits
// must ascend.
bool EDFChannel::hasValidCalibration() const {
    if (!std::isfinite(physicalMin) || !std::isfinite(physicalMax) || physicalMin == physicalMax)
        return false;
    if (!(digitalMin < digitalMax)) return false;
    const bool wide = bytesPerSample && *bytesPerSample == 3;
    const std::int64_t lo = wide ? -8388608 : -32768;
    const std::int64_t hi = wide ? 8388607 : 32767;
    return digitalMin >= lo && digitalMin <= hi && digitalMax >= lo && digitalMax <= hi;
}

namespace {

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// The D mark is enough alone, while the C mark counts only with an annotation channel. Only the
// first five characters are compared, in any letter case, so text after the mark does not matter.
bool EDFHeader::hasPlusTimekeeping() const {
    const std::string r = upperAscii(reserved);
    if (startsWith(r, "EDF+D") || startsWith(r, "BDF+D")) return true;
    if (startsWith(r, "EDF+C") || startsWith(r, "BDF+C")) {
        for (const auto& c : channels)
            if (c.isAnnotationChannel) return true;
    }
    return false;
}

// The result holds copies, and leaving channels out shifts positions: with an annotation signal at
// position 1, the channel from position 2 lands at 1 but keeps its index field.
std::vector<EDFChannel> EDFHeader::signalChannels() const {
    std::vector<EDFChannel> out;
    for (const auto& c : channels)
        if (!c.isAnnotationChannel) out.push_back(c);
    return out;
}

// Channels compare with their ids included, so two headers whose channels carry different ids are
// unequal even when all else matches.
bool EDFHeader::operator==(const EDFHeader& o) const {
    return version == o.version && headerBytes == o.headerBytes &&
           numberOfDataRecords == o.numberOfDataRecords && durationOfDataRecord == o.durationOfDataRecord &&
           numberOfSignals == o.numberOfSignals && channels == o.channels &&
           channelRecordOffsets == o.channelRecordOffsets && bytesPerDataRecord == o.bytesPerDataRecord;
}

bool isAnnotationLabel(std::string_view rawLabel) {
    // ASCII case folding is enough: both needles are ASCII and other bytes never match them.
    const std::string up = upperAscii(rawLabel);
    return up.find("EDF ANNOTATIONS") != std::string::npos || up.find("BDF ANNOTATIONS") != std::string::npos;
}

void EDFHeader::requireContinuousRange(double start, double end) const {
    if (!discontinuousSegments) return;
    const auto& segments = *discontinuousSegments;
    // The end of the last segment serves as the end of the recording, which relies on the segments
    // being in time order. With no data records it stays 0 and every range passes.
    double recordingEnd = 0;
    if (numberOfDataRecords >= 1) {
        recordingEnd = segments.empty() ? static_cast<double>(numberOfDataRecords) * durationOfDataRecord
                                        : segments.back().startSeconds + segments.back().durationSeconds;
    }
    // With segments 0 to 10 and 20 to 30, a range from 5 to 40 is clipped to 5 to 30 and throws,
    // while 25 to 40 becomes 25 to 30 and passes.
    const double s = std::isnan(start) ? 0.0 : std::max(start, 0.0);
    const double e = std::min(end, recordingEnd);
    // The negated form also returns for a NaN end, along with ranges that are empty or lie wholly
    // past the recording.
    if (!(s < e)) return;
    if (containingSegment(segments, s, e)) return;
    throw ScientificSignalError::crossesRecordingGap(describeGapCrossing(segments, s, e));
}

}  // namespace nevo

std::size_t std::hash<nevo::EDFChannel>::operator()(const nevo::EDFChannel& c) const noexcept {
    std::size_t h = std::hash<nevo::Uuid>{}(c.id);
    // Each step depends on the hash so far, so the order of the fields matters. Equality compares
    // the fields hashed here; hashing something equality ignores would let equal channels get
    // different hashes.
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::int64_t>{}(c.index));
    mix(std::hash<std::string>{}(c.label));
    mix(std::hash<std::string>{}(c.physicalDimension));
    mix(std::hash<double>{}(c.physicalMin));
    mix(std::hash<double>{}(c.physicalMax));
    mix(std::hash<std::int64_t>{}(c.digitalMin));
    mix(std::hash<std::int64_t>{}(c.digitalMax));
    mix(std::hash<std::int64_t>{}(c.samplesPerDataRecord));
    mix(std::hash<double>{}(c.sampleRate));
    mix(std::hash<std::optional<std::string>>{}(c.prefiltering));
    mix(std::hash<bool>{}(c.isAnnotationChannel));
    mix(std::hash<std::optional<std::int64_t>>{}(c.bytesPerSample));
    mix(std::hash<std::optional<bool>>{}(c.isTriggerStatusChannel));
    return h;
}
