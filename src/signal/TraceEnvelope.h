#pragma once

// What a trace row on screen or in an exported figure draws, computed without Qt and off the GUI
// thread: each recorded piece's samples binned by time into the pixel columns of the row, keeping
// each column's first, lowest, highest and last value, so a one-sample spike stays in its column
// however long the window is.
// A window holding fewer samples than columns is drawn as a plain polyline through the samples.
// The vertical mapping (amplitude scale or fit to peak, polarity, clamp) turns values into row
// coordinates; the painter then strokes the points run by run.

#include <cstddef>
#include <optional>
#include <vector>

#include "model/trace/SignalTrace.h"
#include "model/viewer/ViewerRecords.h"

namespace nevo {

// One pixel column of one run: the values of the column's samples in sample order.
struct TraceEnvelopeColumn {
    int column = 0;  // 0 ... columns - 1; the column spans x = column ... column + 1
    double first = 0;
    double minimum = 0;
    double maximum = 0;
    double last = 0;

    bool operator==(const TraceEnvelopeColumn&) const = default;
};

// One sample of a polyline run: x in pixels (window fraction x columns) and its value.
struct TraceEnvelopeSample {
    double x = 0;
    double value = 0;

    bool operator==(const TraceEnvelopeSample&) const = default;
};

// The binned form of one trace over one window. A run is a stretch the painter joins into one
// sub-path; runs break where the trace's recorded pieces meet (a gap) and around samples that
// are not finite (NaN or infinite samples are left out and never reach a minimum or maximum).
struct TraceEnvelope {
    enum class Form {
        columns,   // one min-max segment per column, joined to its neighbour
        polyline,  // fewer samples than columns: a line through each visible sample
    };

    Form form = Form::columns;
    std::vector<TraceEnvelopeColumn> columns;  // Form::columns
    std::vector<TraceEnvelopeSample> samples;  // Form::polyline
    std::vector<std::size_t> runStarts;        // index of each run's first column or sample

    // Number of runs, and the half-open index range of run r in `columns` or `samples`.
    std::size_t runCount() const { return runStarts.size(); }
    std::size_t runEnd(std::size_t r) const;

    bool operator==(const TraceEnvelope&) const = default;
};

// Builds envelopes into buffers it keeps: once they have grown to a row's size, building the
// next window allocates nothing. One builder per thread.
class TraceEnvelopeBuilder {
public:
    // Bins `trace` into `columns` pixel columns over [windowStart, windowStart + windowDuration):
    // a sample is visible when its window fraction lies in [0, 1). Each recorded piece is placed
    // by its own start time and the trace's rate. A trace without a finite positive rate, a
    // window without a finite positive length or a finite start, or fewer than one column gives
    // an envelope without runs. The result stays valid until the next build.
    const TraceEnvelope& build(const SignalTrace& trace, double windowStart, double windowDuration,
                               int columns);

private:
    TraceEnvelope envelope_;
};

// The vertical mapping of a row's values, following the row's amplitude rules: a value v is
// drawn at y = mid - k x (v - c) x s, held 1 point inside the canvas.
struct TraceVerticalScale {
    double mid = 0;
    double pointsPerUnit = 0;  // k
    double sign = -1;          // +1 positive up, -1 negative up
    double canvasHeight = 0;
    double centre = 0;  // c: the value drawn on the mid line; 0 but for fitted rows

    // The mapping of one row. `halfHeight` is the calibrated half height when one is given and
    // the trace is calibrated and not fitted; else 0.42 of the band height (canvas height minus
    // twice the inset). Fitted (auto-fit or a unit that is not a voltage) the trace's finite
    // samples are centred on the mid line (the middle of their least and greatest) and the peak
    // is half their range, at least 1e-9: a DC-coupled channel whose offset is many times its
    // swing still fills its row.
    struct Row {
        double gain = 1;
        WaveformAmplitudeScale amplitudeScale = WaveformAmplitudeScale::microvolts100;
        bool autoFit = false;
        std::optional<double> calibratedHalfHeightPoints;
        WaveformPolarity polarity = WaveformPolarity::negativeUp;
        ViewerRowDisplay rowDisplay;
        double canvasHeight = 0;
        double inset = 0;
    };
    static TraceVerticalScale forRow(const SignalTrace& trace, const Row& row);

    // The drawn y of a value; a value that is not finite is placed on the mid line (callers
    // never pass one from an envelope).
    double y(double value) const;
};

// The largest absolute finite sample, 0 when there is none.
double finitePeak(const std::vector<double>& samples);

// A point of a stroked path in canvas coordinates.
struct TracePathPoint {
    double x = 0;
    double y = 0;

    bool operator==(const TracePathPoint&) const = default;
};

// The envelope as path points ready to stroke, one sub-path per run (`runStarts` index into
// `points`), reusing the caller's vectors. A column becomes (x, first), (x, min), (x, max),
// (x, last) at its centre x + 0.5, so consecutive columns are joined last to first and each
// column's whole range is covered; `xScale` stretches pixel columns to canvas points.
void tracePath(const TraceEnvelope& envelope, const TraceVerticalScale& scale, double xScale,
               std::vector<TracePathPoint>& points, std::vector<std::size_t>& runStarts);

}  // namespace nevo
