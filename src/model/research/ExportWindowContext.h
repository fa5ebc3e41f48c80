#pragma once

// The viewer window that an export or a handoff starts from.

#include <vector>

#include "model/recording/WaveformAnnotationOverlay.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/SignalTrace.h"
#include "model/viewer/ViewerRecords.h"

namespace nevo {

struct ExportWindowContext {
    double startTime = 0;  // s
    double duration = 0;   // s
    std::vector<SignalTrace> traces;
    // The viewer state the window was shown with (the waveform figure draws with it).
    double gain = 1;
    WaveformAmplitudeScale amplitudeScale = WaveformAmplitudeScale::microvolts100;
    bool autoFit = false;
    FilterSettings filterSettings = {};
    std::vector<WaveformAnnotationOverlay> annotationOverlays = {};
    WaveformPolarity polarity = WaveformPolarity::negativeUp;
    std::vector<TraceDrawingStroke> drawings = {};

    // All ten fields: doubles by value, lists element by element.
    bool operator==(const ExportWindowContext&) const = default;
};

}  // namespace nevo
