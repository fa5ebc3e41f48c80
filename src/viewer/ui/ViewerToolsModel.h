#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "model/viewer/ViewerRecords.h"
#include "viewer/ViewerHover.h"
#include "viewer/tools/MeasuringTools.h"
#include "viewer/tools/TraceDrawing.h"

class ViewerModel;
class TraceDrawingCanvas;
Q_MOC_INCLUDE("viewer/ui/TraceDrawingCanvas.h")
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")

// The drawing and measuring tools of one viewer screen (`ViewerModel.tools`): drawing mode and the
// freehand drawing state with its gesture, undo and "Clear This Window" (the strokes are saved
// with the recording through the application model; the canvas shows a change as the user left
// it until its write concludes, and the file's drawings again should it fail), the reference
// ruler and the two-point caliper over the trace plot with their visibility, the hover readout
// under the pointer and zoom to area. It reads the screen through its viewer (window, rows,
// scroll, scales, displayed traces) and feeds the drawing layer through `canvas`. Points given by
// QML are in the trace area's coordinates, the rows' label column included, unless a method says
// plot points. GUI thread only.
class ViewerToolsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each viewer screen makes its own parts")
    Q_PROPERTY(ViewerModel* viewer READ viewer CONSTANT)
    Q_PROPERTY(TraceDrawingCanvas* canvas READ canvas WRITE setCanvas NOTIFY inputsChanged)
    // Drawing mode: drawing takes the drag, so zoom to area disarms and annotation mode ends.
    Q_PROPERTY(bool drawingOn READ drawingOn WRITE setDrawingOn NOTIFY drawingChanged)
    Q_PROPERTY(bool referenceRulerVisible READ referenceRulerVisible WRITE setReferenceRulerVisible NOTIFY
                   modesChanged)
    Q_PROPERTY(bool caliperVisible READ caliperVisible WRITE setCaliperVisible NOTIFY modesChanged)
    Q_PROPERTY(bool isZoomAreaArmed READ isZoomAreaArmed WRITE setZoomAreaArmed NOTIFY modesChanged)
    // The hover readout: {x (plot points), text, hasY, y}; empty while nothing is under the pointer.
    Q_PROPERTY(QVariantMap hover READ hover NOTIFY hoverChanged)

    // ---- drawing ----
    // Raw values: "pen" / "highlighter" / "eraser"; "red" ...; "Thin" / "Medium" / "Thick".
    Q_PROPERTY(QString tool READ tool WRITE setTool NOTIFY drawingChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY drawingChanged)
    Q_PROPERTY(QString width READ width WRITE setWidth NOTIFY drawingChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY drawingChanged)
    Q_PROPERTY(bool hasWindowDrawings READ hasWindowDrawings NOTIFY drawingChanged)
    Q_PROPERTY(bool isStroking READ isStroking NOTIFY drawingChanged)
    // The strip's buttons: [{raw, label, symbol}], [{raw, label, color}], [{raw, label}].
    Q_PROPERTY(QVariantList toolItems READ toolItems CONSTANT)
    Q_PROPERTY(QVariantList colorItems READ colorItems NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList widthItems READ widthItems CONSTANT)
    // The annotation list's drawing groups: [{time, strokeCount}].
    Q_PROPERTY(QVariantList drawingGroups READ drawingGroups NOTIFY drawingChanged)
    // The shared settings "viewerShowsDrawings" and "viewerDrawWithFinger"; drawing mode turns
    // the first on.
    Q_PROPERTY(bool showsDrawings READ showsDrawings WRITE setShowsDrawings NOTIFY settingsChanged)
    Q_PROPERTY(bool drawWithFinger READ drawWithFinger WRITE setDrawWithFinger NOTIFY settingsChanged)
    // A touch screen is attached: only then is finger drawing offered.
    Q_PROPERTY(bool hasTouchScreen READ hasTouchScreen CONSTANT)
    // The strokes the recording holds as stored (tests and tools).
    Q_PROPERTY(int storedStrokeCount READ storedStrokeCount NOTIFY drawingChanged)

    // ---- reference ruler ----
    Q_PROPERTY(bool rulerShown READ rulerShown NOTIFY rulerChanged)
    // amplitudeLength, timeLength, boxWidth, boxHeight, x, y (the box in the plot), amplitudeLabel,
    // halfTimeLabel, timeLabel, accessibilityValue.
    Q_PROPERTY(QVariantMap ruler READ ruler NOTIFY rulerChanged)
    Q_PROPERTY(bool rulerInteracting READ rulerInteracting NOTIFY rulerChanged)

    // ---- caliper ----
    Q_PROPERTY(bool caliperShown READ caliperShown NOTIFY caliperChanged)
    Q_PROPERTY(double caliperA READ caliperA NOTIFY caliperChanged)
    Q_PROPERTY(double caliperB READ caliperB NOTIFY caliperChanged)
    Q_PROPERTY(bool caliperInteracting READ caliperInteracting NOTIFY caliperChanged)
    // channelLabel ("Channel" without a trace), hasMeasurement, cells [{label, value}], samples,
    // placeholder, showsRangeMenu, valueA, valueB (the handles' accessibility values), start, end.
    Q_PROPERTY(QVariantMap caliper READ caliper NOTIFY caliperChanged)
    // The channel menu: [{traceId, label}] in row order.
    Q_PROPERTY(QVariantList caliperChannels READ caliperChannels NOTIFY caliperChanged)
    // The range menu: [{title, symbol, submenu}] in order; pass the position to caliperRangeAction.
    Q_PROPERTY(QVariantList caliperMenu READ caliperMenu CONSTANT)

public:
    explicit ViewerToolsModel(ViewerModel& viewer);
    ~ViewerToolsModel() override;

    static constexpr double labelWidth = 104;

    ViewerModel* viewer() const { return &viewer_; }
    TraceDrawingCanvas* canvas() const;
    void setCanvas(TraceDrawingCanvas* canvas);
    bool drawingOn() const;
    void setDrawingOn(bool on);
    bool referenceRulerVisible() const;
    void setReferenceRulerVisible(bool visible);
    bool caliperVisible() const;
    void setCaliperVisible(bool visible);
    bool isZoomAreaArmed() const { return zoomAreaArmed_; }
    void setZoomAreaArmed(bool armed);
    QVariantMap hover() const;
    const std::optional<nevo::ViewerHoverPoint>& hoverPoint() const { return hover_; }

    QString tool() const;
    void setTool(const QString& raw);
    QString color() const;
    void setColor(const QString& raw);
    QString width() const;
    void setWidth(const QString& raw);
    bool canUndo() const;
    bool hasWindowDrawings() const;
    bool isStroking() const;
    // The strip's buttons depend on no screen (a still picture of the strip shows them too).
    static QVariantList toolItems();
    static QVariantList colorItems();
    static QVariantList widthItems();
    QVariantList drawingGroups() const;
    int storedStrokeCount() const;
    bool showsDrawings() const;
    void setShowsDrawings(bool shown);
    bool drawWithFinger() const;
    void setDrawWithFinger(bool on);
    static bool hasTouchScreen();

    bool rulerShown() const;
    QVariantMap ruler() const;
    bool rulerInteracting() const { return rulerInteracting_; }

    bool caliperShown() const;
    double caliperA() const { return caliper_.normalizedA; }
    double caliperB() const { return caliper_.normalizedB; }
    bool caliperInteracting() const { return caliperInteracting_; }
    QVariantMap caliper() const;
    QVariantList caliperChannels() const;
    QVariantList caliperMenu() const;

    // ---- modes ----
    Q_INVOKABLE void toggleDrawingMode();
    Q_INVOKABLE void toggleReferenceRuler();
    Q_INVOKABLE void toggleCaliper();
    // Arming zoom to area ends drawing and annotation mode.
    Q_INVOKABLE void toggleZoomArea();

    // ---- hover (plot x, trace-area y) and zoom to area (plot points) ----
    // The pointer over the traces, and its leaving.
    Q_INVOKABLE void hoverAt(double x, double y);
    Q_INVOKABLE void clearHover();
    // Where the hover label of that width sits: {x, y, leftOfCursor}.
    Q_INVOKABLE QVariantMap hoverLabelPlacement(double labelWidth) const;
    // Zoom to area: the rectangle dragged over the plot (y in the visible rows) becomes the window
    // and the rows on screen; the step is kept in the zoom history and the mode disarms. False
    // when the rectangle selects nothing (too small, past the end).
    Q_INVOKABLE bool zoomToArea(double x, double y, double width, double height);

    // ---- drawing ----
    // One event of the drawing gesture: "began", "moved", "ended" or "cancelled" at (x, y) in the
    // trace area.
    Q_INVOKABLE void drawingEvent(const QString& phase, double x, double y);
    Q_INVOKABLE void undoDrawing();
    Q_INVOKABLE void clearWindowDrawings();
    // A colour swatch: the eraser gives way to the pen.
    Q_INVOKABLE void chooseColor(const QString& raw);

    // ---- ruler: a drag after the long press, by its translation; its end ----
    Q_INVOKABLE void rulerDragChanged(double dx, double dy);
    Q_INVOKABLE void rulerDragEnded();

    // ---- caliper ----
    // A handle drag at x in the plot (right of the label column).
    Q_INVOKABLE void caliperDrag(bool cursorA, double x);
    Q_INVOKABLE void caliperDragEnded();
    // The accessibility adjust of a handle: +1 or -1.
    Q_INVOKABLE void caliperAdjust(bool cursorA, int direction);
    Q_INVOKABLE void chooseCaliperChannel(const QString& traceId);
    // The range menu's entry at `index`: hands the action and the A-to-B range to the screen.
    Q_INVOKABLE void caliperRangeAction(int index);
    Q_INVOKABLE void closeCaliper();

    // The screen changed what the tools draw over (its window, rows, scroll, scales, recording).
    void screenChanged();
    // While held, the screen's changes are gathered: the last release follows them once.
    void holdScreenChanges() { ++screenHolds_; }
    void releaseScreenChanges();
    // The measuring positions are read from the stored settings again (a new application).
    void reloadMeasuringState();

signals:
    void inputsChanged();
    void modesChanged();
    void hoverChanged();
    void drawingChanged();
    void appearanceChanged();
    void settingsChanged();
    void rulerChanged();
    void caliperChanged();
    // A caliper range for the screen's flows: "annotate", "analyse", "exportSegment", "saveWindow"
    // or "exclude"; the module title for "analyse"; the start (bounded to the recording for an
    // annotation), the length and the recording's end.
    void rangeActionRequested(const QString& action, const QString& module, double start, double duration,
                              double recordingEnd);

private:
    int screenHolds_ = 0;
    bool screenChangeHeld_ = false;
    struct Screen;
    Screen screen() const;
    // The recording's drawings as the application model holds them now (empty without).
    const std::vector<nevo::TraceDrawingStroke>& storedDrawings() const;
    // The drawings the screen shows: as this screen's changes left them while they are being
    // written, else the stored ones.
    const std::vector<nevo::TraceDrawingStroke>& shownDrawings() const;
    bool saveDrawings(const std::vector<nevo::TraceDrawingStroke>& from,
                      std::optional<std::vector<nevo::TraceDrawingStroke>> to, std::uint64_t save);
    // The application's word on a save of the drawings.
    void saveConcluded(std::uint64_t save, bool written);
    nevo::DrawingGestureContext gestureContext(const Screen& s) const;
    void pushCanvas();
    void measure();
    void saveMeasuringState();
    void loadMeasuringState();

    ViewerModel& viewer_;
    QPointer<TraceDrawingCanvas> canvas_;
    nevo::ViewerDrawing drawing_;
    // The recording the drawings being written belong to.
    std::optional<nevo::Uuid> unwrittenFor_;
    bool zoomAreaArmed_ = false;
    std::optional<nevo::ViewerHoverPoint> hover_;

    nevo::WaveformReferenceRulerState ruler_;
    nevo::ReferenceRulerDrag rulerDrag_;
    bool rulerInteracting_ = false;
    nevo::WaveformCaliperState caliper_;
    bool caliperInteracting_ = false;
    std::optional<std::string> caliperTraceID_;
    std::optional<nevo::WaveformCaliperMeasurement> measurement_;
    std::vector<std::pair<std::string, std::string>> caliperChannels_;  // id, label
    std::optional<std::string> measuredLabel_;
    bool loadedMeasuringState_ = false;
};
