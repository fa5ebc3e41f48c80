/*
 * Maps traces and their pieces to and from JSON through one field table per type, shared by writer
 * and reader. In both tables the optional entries are exactly the std::optional members. The
 * identity key is not stored, because id() derives it from channelIndex and derivedChannelID.
 */
#include "model/trace/SignalTrace.h"

#include "base/json/JsonFields.h"

namespace nevo {

namespace {
constexpr auto kSignalTracePieceFields =
    json::fields(json::required("sampleOffset", &SignalTracePiece::sampleOffset),
                 json::required("startTime", &SignalTracePiece::startTime),
                 json::optional("firstSampleIndex", &SignalTracePiece::firstSampleIndex));
}  // namespace

void toJson(json::Json& out, const SignalTracePiece& value) {
    out = json::writeFields(value, kSignalTracePieceFields);
}

void fromJson(const json::Json& in, SignalTracePiece& value) {
    json::readFields(in, value, kSignalTracePieceFields);
}

namespace {
// The quoted names are the JSON keys, so renaming a member leaves the JSON unchanged as long as
// its text here stays.
constexpr auto kSignalTraceFields = json::fields(
    json::required("channelIndex", &SignalTrace::channelIndex), json::required("label", &SignalTrace::label),
    json::required("sampleRate", &SignalTrace::sampleRate),
    json::required("startTime", &SignalTrace::startTime), json::required("samples", &SignalTrace::samples),
    json::required("unit", &SignalTrace::unit), json::optional("originalUnit", &SignalTrace::originalUnit),
    json::optional("unitScaleToMicrovolts", &SignalTrace::unitScaleToMicrovolts),
    json::optional("firstSampleIndex", &SignalTrace::firstSampleIndex),
    json::optional("requestedStartTime", &SignalTrace::requestedStartTime),
    json::optional("requestedEndTime", &SignalTrace::requestedEndTime),
    json::optional("edfTimeOriginSeconds", &SignalTrace::edfTimeOriginSeconds),
    json::optional("derivedChannelID", &SignalTrace::derivedChannelID),
    json::optional("pieces", &SignalTrace::pieces));
}  // namespace

void toJson(json::Json& out, const SignalTrace& value) {
    out = json::writeFields(value, kSignalTraceFields);
}

// Does not itself compare piece offsets with the number of samples; pieceSpans() clamps them when
// the spans are computed.
void fromJson(const json::Json& in, SignalTrace& value) {
    json::readFields(in, value, kSignalTraceFields);
}

}  // namespace nevo
