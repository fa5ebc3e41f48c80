#pragma once

// The compact recording page's ten seconds of preview traces: which window is shown for a place
// (the place 5.2 s in, never past the end), the key that decides when it is loaded again, the
// five channels it loads and draws, the load itself through the viewer's window cache, the
// polylines the traces are drawn with, and the scrubber and red line over them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/SignalTrace.h"

namespace nevo {
class WaveformWindowCache;
}

namespace nevo::compact::preview {

inline constexpr double kWindowSeconds = 10;
inline constexpr double kPlaceInWindow = 5.2;
inline constexpr std::size_t kShownTraces = 5;
// The wait before a load starts, so a scrubber drag loads only where it rests.
inline constexpr double kLoadDelaySeconds = 0.12;

// The current place: the place chosen on the page, else the last viewed time (0 without one),
// within 0 ... duration.
double currentPlace(const Recording& recording, const std::optional<double>& place);
// max(0, min(max(0, duration - 10), place - 5.2)).
double windowStart(const Recording& recording, double place);
// The channels loaded and drawn: the first five selected signal channels, in selection order.
std::vector<std::int64_t> previewChannels(const Recording& recording);
// The recording's display filter, or the default settings.
FilterSettings previewFilter(const Recording& recording);
// "<UUID>|<int(4 × start)>|<montage UUID or ->|<first five channels>|<filter or default>".
std::string previewKey(const Recording& recording, double place);

// The window's traces in µV with the recording's montage and filter, through the cache (a window
// shown before is not read again). Throws the cache's and the reader's errors and CancelledError.
std::vector<SignalTrace> loadPreview(const Recording& recording, const std::filesystem::path& file,
                                     const EDFHeader& header, double start, WaveformWindowCache& cache,
                                     const CancellationToken& cancel = {});

// One trace's line in a drawing of `width` × `height` points, in one of five rows whatever the
// number of traces (at most five drawn): every sample while there are no more than the point
// budget max(2 × width, 1), else the lowest and highest sample of each run of `step` samples (the
// count over the budget), in time order, so a spike is never skipped. Scaled so that the 2nd to
// 98th percentile spans 0.85 of a row around its centre; not clamped.
struct PreviewPolyline {
    std::size_t colour = 0;  // 0, 1 or 2
    std::vector<double> xs;
    std::vector<double> ys;
    bool operator==(const PreviewPolyline&) const = default;
};
std::vector<PreviewPolyline> previewPolylines(const std::vector<SignalTrace>& traces, double start,
                                              double seconds, double width, double height);
// sRGB (181, 201, 255), (134, 212, 255) and (195, 178, 255).
std::uint32_t previewColour(std::size_t colour);

// The scrubber: its fraction (place over max(duration, 1)); the place a touch at `x` points along
// a track `trackWidth` wide chooses; the place after an accessibility step of 10 s.
double scrubberFraction(const Recording& recording, double place);
double scrubbedPlace(const Recording& recording, double x, double trackWidth);
double adjustedPlace(const Recording& recording, double place, bool increment);
// The red line's x in the preview band of width W: 62 + clamp((place - start) / 10, 0, 1) × (W - 62).
double redLineX(double place, double tracesStart, double bandWidth);

}  // namespace nevo::compact::preview
