#pragma once

// How the waveform viewer presents rows and what the user drew or measured on them: per-row
// display overrides, freehand strokes, the amplitude scale, the polarity, the amplitude
// reference ruler and the two-point caliper. Rows are named by their trace identity key: the
// trace's derived channel id when it has one, else "channel-" and its channel index.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

class Settings;

struct SignalTrace;

// ---- per-row overrides --------------------------------------------------------------------

// The display override of one row; a row without an entry has gain 1, upright, no colour.
struct ViewerRowDisplay {
    double gainFactor = 1;  // on top of the viewer gain; the viewer keeps it in 0.125 ... 8
    bool inverted = false;
    // "Blue", "Orange", "Green", "Purple", "Red" or "Teal"; absent or any other text is blue.
    std::optional<std::string> colorName;

    bool operator==(const ViewerRowDisplay&) const = default;

    // "×2", "×1/4", "×1.5".
    static std::string gainText(double gainFactor);
    // "×2 | inverted"; absent for gain 1 upright (the colour takes no part).
    static std::optional<std::string> summaryLabel(bool inverted, double gainFactor);
};

// ---- drawings -----------------------------------------------------------------------------

struct TraceDrawingPoint {
    double t = 0;  // seconds on the recording's timeline
    double y = 0;  // fraction of the anchor row's height, 0 at its top, 1 at its bottom

    bool operator==(const TraceDrawingPoint&) const = default;
};

struct TraceDrawingStroke {
    enum class Tool {
        pen,          // "pen": drawn at its width, full opacity
        highlighter,  // "highlighter": 4.5 times its width at opacity 0.38
    };

    Uuid id;
    Tool tool = Tool::pen;
    std::string color;          // "red", "blue", "black", "green" or "yellow"; unknown names draw red
    double width = 0;           // points, before the tool's factor
    std::string anchorTraceID;  // trace identity key of the row the stroke belongs to
    std::vector<TraceDrawingPoint> points;
    Timestamp createdAt;

    bool operator==(const TraceDrawingStroke&) const = default;

    static constexpr double highlighterWidthFactor = 4.5;
    static constexpr double highlighterOpacity = 0.38;
};

NEVO_ENUM_TEXTS(TraceDrawingStroke::Tool, {TraceDrawingStroke::Tool::pen, "pen"},
                {TraceDrawingStroke::Tool::highlighter, "highlighter"});

// ---- amplitude scale and polarity ---------------------------------------------------------

enum class WaveformAmplitudeScale {
    microvolts50,   // "50uV"
    microvolts100,  // "100uV" (the viewer's default)
    microvolts200,  // "200uV": still read and honoured, not offered in the menu
    microvolts250,  // "250uV"
    microvolts500,  // "500uV"
    millivolts1,    // "1mV"
    millivolts5,    // "5mV"
    millivolts10,   // "10mV"
};

// The amplitude menu: every scale except 200 uV, in order.
inline constexpr std::array<WaveformAmplitudeScale, 7> waveformAmplitudeMenuCases{
    WaveformAmplitudeScale::microvolts50,  WaveformAmplitudeScale::microvolts100,
    WaveformAmplitudeScale::microvolts250, WaveformAmplitudeScale::microvolts500,
    WaveformAmplitudeScale::millivolts1,   WaveformAmplitudeScale::millivolts5,
    WaveformAmplitudeScale::millivolts10};

NEVO_ENUM_TEXTS(WaveformAmplitudeScale, {WaveformAmplitudeScale::microvolts50, "50uV"},
                {WaveformAmplitudeScale::microvolts100, "100uV"},
                {WaveformAmplitudeScale::microvolts200, "200uV"},
                {WaveformAmplitudeScale::microvolts250, "250uV"},
                {WaveformAmplitudeScale::microvolts500, "500uV"},
                {WaveformAmplitudeScale::millivolts1, "1mV"}, {WaveformAmplitudeScale::millivolts5, "5mV"},
                {WaveformAmplitudeScale::millivolts10, "10mV"});
inline constexpr auto allWaveformAmplitudeScales = enums::allCases<WaveformAmplitudeScale>();
// At gain 1 a deflection of this many µV from a row's centre line spans 0.42 of the row.
double microvolts(WaveformAmplitudeScale scale);
// "50 uV", "1 mV".
std::string_view label(WaveformAmplitudeScale scale);
// The label as shown: " uV" written " µV".
std::string displayLabel(WaveformAmplitudeScale scale);

enum class WaveformPolarity {
    negativeUp,  // "negativeUp": positive values drawn downward (the viewer's default)
    positiveUp,  // "positiveUp": positive values drawn upward
};

inline constexpr std::array<WaveformPolarity, 2> allWaveformPolarities{WaveformPolarity::negativeUp,
                                                                       WaveformPolarity::positiveUp};

NEVO_ENUM_TEXTS(WaveformPolarity, {WaveformPolarity::negativeUp, "negativeUp"},
                {WaveformPolarity::positiveUp, "positiveUp"});

// ---- reference ruler and caliper ----------------------------------------------------------

namespace viewerSettingsKeys {
inline constexpr const char* referenceRulerVisible = "viewerReferenceRulerVisible";
inline constexpr const char* referenceRulerNormalizedX = "viewerReferenceRulerNormalizedX";
inline constexpr const char* referenceRulerNormalizedY = "viewerReferenceRulerNormalizedY";
inline constexpr const char* caliperVisible = "viewerCaliperVisible";
inline constexpr const char* caliperNormalizedA = "viewerCaliperNormalizedA";
inline constexpr const char* caliperNormalizedB = "viewerCaliperNormalizedB";
}  // namespace viewerSettingsKeys

struct WaveformReferenceRulerPosition {
    double x = 0;  // 0 ... 1
    double y = 0;  // 0 ... 1

    bool operator==(const WaveformReferenceRulerPosition&) const = default;
};

struct WaveformReferenceRulerState {
    bool isVisible = false;
    WaveformReferenceRulerPosition normalizedPosition;

    bool operator==(const WaveformReferenceRulerState&) const = default;

    // The stored visibility (or `defaultVisible` when none is stored) and the stored position,
    // each coordinate clamped to 0 ... 1 (a missing one reads as 0).
    static WaveformReferenceRulerState load(bool defaultVisible, const Settings& settings);
    // Writes the three keys that load() reads.
    void save(Settings& settings) const;
};

struct WaveformCaliperState {
    bool isVisible = false;
    double normalizedA = 0.4;  // fraction of the window, 0 at its start, 1 at its end
    double normalizedB = 0.6;

    bool operator==(const WaveformCaliperState&) const = default;

    // Hidden at 0.4 / 0.6 unless a visibility is stored; then the stored lines, each clamped
    // to 0 ... 1, a value that is not finite reading as 0.5.
    static WaveformCaliperState load(const Settings& settings);
    // Writes the three keys that load() reads.
    void save(Settings& settings) const;
};

// What the caliper reads off one trace between its two lines; computed, never stored.
struct WaveformCaliperMeasurement {
    std::string channelLabel;
    double startSampleTime = 0;         // seconds, sample under line A
    double endSampleTime = 0;           // seconds, sample under line B
    double intervalSeconds = 0;         // absolute time between the two samples
    std::optional<double> frequencyHz;  // 1 / interval when the interval is positive
    double startValue = 0;              // in `unit`
    double endValue = 0;
    double difference = 0;  // endValue - startValue
    double peakToPeak = 0;  // over the finite samples between the two, both included
    std::string unit;       // "µV" for a voltage unit, else the trimmed unit or "units"
    bool isCalibratedVoltage = false;

    bool operator==(const WaveformCaliperMeasurement&) const = default;

    std::string intervalLabel() const;           // "250.0 ms", "1.500 s"
    std::string frequencyLabel() const;          // "4.00 Hz", "12.5 Hz", "—"
    std::string valueLabel(double value) const;  // "12.3 µV", "12.35 mmHg"

    // The sample under a caliper line at `normalized` (0 the window start, 1 its end; a value
    // that is not finite stands for the middle). With `usePieces` the line snaps to the nearest
    // sample of whichever recorded piece lies closest in time. Absent when no sample can be
    // found.
    static std::optional<std::size_t> sampleIndex(double normalized, double windowStart,
                                                  double windowDuration, bool usePieces,
                                                  const SignalTrace& trace);
};

// ---- JSON ---------------------------------------------------------------------------------

void toJson(json::Json& out, const ViewerRowDisplay& value);
void fromJson(const json::Json& in, ViewerRowDisplay& value);
void toJson(json::Json& out, const TraceDrawingPoint& value);
void fromJson(const json::Json& in, TraceDrawingPoint& value);
void toJson(json::Json& out, const TraceDrawingStroke& value);
void fromJson(const json::Json& in, TraceDrawingStroke& value);
void toJson(json::Json& out, const WaveformReferenceRulerPosition& value);
void fromJson(const json::Json& in, WaveformReferenceRulerPosition& value);
void toJson(json::Json& out, const WaveformReferenceRulerState& value);
void fromJson(const json::Json& in, WaveformReferenceRulerState& value);
void toJson(json::Json& out, const WaveformCaliperState& value);
void fromJson(const json::Json& in, WaveformCaliperState& value);

}  // namespace nevo
