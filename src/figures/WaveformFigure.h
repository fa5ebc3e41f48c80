#pragma once

// The waveform figure of one viewer window: a title, one labelled row per trace on a shared time
// axis, annotation markers, the user's freehand drawings, an amplitude and time scale bar (or a
// note that the amplitudes are auto-fitted), a footer and an optional brand line. The same page
// becomes a single-page vector PDF or a PNG at three times its point size.
//
// A trace is reduced to the plot's columns (two per point of plot width): each column keeps its
// lowest and highest sample, so a spike one sample wide stays visible however long the window is,
// and the path holds at most two points per column.
//
// A figure of many traces is tall (30 points per row at least); its PNG keeps every row and lowers
// its pixel scale below 3 so the image stays within the rasteriser's 32767-pixel limit.

#include <filesystem>
#include <optional>
#include <string>

#include "figures/FigureFiles.h"
#include "figures/Surface.h"
#include "model/research/ExportWindowContext.h"

namespace nevo::figures {

// The page geometry for n traces, in points.
struct WaveformFigureLayout {
    double rowHeight = 0;
    double canvasWidth = 1200;
    double canvasHeight = 0;
    double brandBand = 0;
    Rect plot;

    static WaveformFigureLayout forTraces(std::size_t traceCount, bool brand);
};

// The grid step of a window of `duration` seconds: the first of 1, 2, 5, 10, 15, 30, 60, 120,
// 300, 600 s that gives at most 12 steps, else 1200 s.
double waveformTimeStep(double duration);
// Annotation texts above 48 characters keep their first 45 and "...".
std::string waveformAnnotationText(const std::string& text);
// The drawing colour of a stroke's colour name; unknown names draw red.
Colour traceDrawingColour(const std::string& name);

// The path of one trace in its row (row index within the figure), as the figure strokes it.
Path waveformTracePath(const ExportWindowContext& context, const SignalTrace& trace, std::size_t row,
                       const WaveformFigureLayout& layout);

struct WaveformFigureExporter {
    std::string title = {};
    std::string footer = {};
    std::optional<std::string> brandName = std::nullopt;
    std::optional<Image> brandMark = std::nullopt;

    WaveformFigureLayout layout(const ExportWindowContext& context) const;
    // Draws the page (0, 0, 1200, canvas height).
    void draw(Surface& surface, const ExportWindowContext& context) const;

    // Renders and replaces `target` atomically: a PNG at scale 3 (3600 pixels wide) or a PDF page
    // whose document title is `title` and creator "EEG Nevoscan". A PNG that cannot be encoded is
    // ImportError::signalReadFailed; a write that fails passes the file layer's error on.
    void write(const ExportWindowContext& context, FigureFormat format,
               const std::filesystem::path& target) const;
    // The same PDF page as bytes.
    std::string pdfData(const ExportWindowContext& context) const;
};

}  // namespace nevo::figures
