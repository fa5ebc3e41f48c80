#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/trace/SignalTrace.h"

namespace nevo {

// The factor that turns a value in `unit` into microvolts: V, mV, uV (also µV and μV) and nV
// and their spelled-out forms, in any letter case and with surrounding blanks. Any other unit
// (empty, %, bpm, mV/m, ...) has none: such a channel is not a voltage channel.
std::optional<double> microvoltScale(std::string_view unit);

// Each trace converted to microvolts (unit "uV"), remembering the file's unit and the factor.
// Throws ScientificSignalError: unsupportedUnit for a unit without factor, invalidGrid for a
// non-finite sample or a product that overflows. The first failure ends the whole call.
std::vector<SignalTrace> normalizeTracesToMicrovolts(const std::vector<SignalTrace>& traces);
// The same, converting the given traces in place (no copy of their samples); on a failure they
// are left part converted.
std::vector<SignalTrace> normalizeTracesToMicrovolts(std::vector<SignalTrace>&& traces);
// One trace of the above, converted in place with the same checks; on a failure it is left part
// converted.
void normalizeTraceToMicrovolts(SignalTrace& trace);
// The same for a trace whose samples the caller knows to be finite (decoded through a
// calibration that gives no other), so they are not looked over for one that is not.
void normalizeFiniteTraceToMicrovolts(SignalTrace& trace);

// Throws ScientificSignalError::invalidGrid unless every trace has exactly the first trace's
// sample rate (positive and finite), start time and number of samples.
void requireCommonGrid(const std::vector<SignalTrace>& traces);

// The number of samples in `duration` at `rate`: duration x rate rounded when it lies within
// 4 ulp of a whole number, else rounded up. Callers pass finite values whose product fits a
// 64-bit integer.
std::int64_t sampleCount(double duration, double rate);

}  // namespace nevo
