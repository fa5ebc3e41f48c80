/*
 * Supplies fixed content for a mock of the viewer in annotation mode, built afresh on each call
 * since the model stores nothing. The two free functions at the top are shared with the drawing
 * picture: one adapts the viewer's mode buttons, the other turns polylines into painted trace
 * rows. Both geometry and traces start from annotationPanelGeometry, so a caller must give them
 * the same width and height for the overlays to line up with the signals. The draft goes through
 * the viewer's own text and check functions, so only its input values are set here.
 */
#include "guide/ui/figures/UserGuideAnnotationModePictureModel.h"

#include <memory>

#include "kit/ui/QtConversions.h"
#include "viewer/annotations/AnnotationActions.h"
#include "viewer/annotations/QuickAnnotation.h"
#include "viewer/ui/ViewerCommands.h"

namespace figures = nevo::guide::figures;
namespace quick = nevo::quick_annotation;

// Starts from the viewer's own segments with one mode on, then overwrites the help, the command
// and the guide mark, leaving whatever else the viewer put in each map.
QVariantList userGuideModeToolbar(bool drawing) {
    QVariantList segments = ViewerCommands::modeSegmentsFor(!drawing, drawing, false, false, false);
    // The picture's buttons name their tools without the keys of the measuring tools.
    static const char* plainHelp[] = {nullptr, nullptr, "Electrode Map", "Reference Ruler",
                                      "Two-Point Caliper"};
    // plainHelp is indexed by position, so this relies on at most five segments arriving in the
    // viewer's order; a null entry keeps the viewer's own help.
    for (qsizetype i = 0; i < segments.size(); ++i) {
        // toMap gives a copy, so the edits take effect only through the assignment back into the
        // list at the end of the loop.
        QVariantMap segment = segments[i].toMap();
        if (plainHelp[i]) segment[QStringLiteral("help")] = QString::fromUtf8(plainHelp[i]);
        segment[QStringLiteral("command")] = QString();
        // Only the button that is switched on gets a mark: index 0 for annotation mode, index 1
        // for drawing mode.
        if (i == 0 && !drawing) segment[QStringLiteral("guideMark")] = QStringLiteral("annotateButton");
        if (i == 1 && drawing) segment[QStringLiteral("guideMark")] = QStringLiteral("drawButton");
        segments[i] = segment;
    }
    return segments;
}

WaveformRowsContent userGuideTraceRows(const std::vector<figures::Polyline>& rows,
                                       const figures::PlotGeometry& plot, double itemTop, const QColor& ink) {
    WaveformRowsContent content;
    // A sample every 1 / (points - 1) s over a window just longer than 1 s: the window is half
    // open, so the last point still lies inside it, at the plot's right edge to within 1e-9.
    content.windowStart = 0;
    content.windowDuration = 1 + 1e-9;
    const double h = plot.rowHeight;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const figures::Polyline& points = rows[i];
        // One point would give a sample rate of 0, and for an empty row the unsigned size() - 1
        // would wrap round. The index still advances, so later rows keep their own place and
        // channelIndex.
        if (points.size() < 2) continue;
        // With a plot top of 10 and a row height of 40, row 1 has its centre at 10 + 1.5 * 40 =
        // 70.
        const double centre = plot.rect.y + (static_cast<double>(i) + 0.5) * h;
        auto trace = std::make_shared<nevo::SignalTrace>();
        trace->channelIndex = static_cast<int>(i);
        trace->unit = "uV";
        // The rate counts gaps, not points: 101 points give 100 samples per second, which puts the
        // last one at exactly 1 s.
        trace->sampleRate = static_cast<double>(points.size() - 1);
        trace->samples.reserve(points.size());
        // Picture y grows downwards while samples grow upwards, hence the subtraction: a point at
        // y 55 in a row centred on 70 becomes +15.
        for (const figures::ShapePoint& p : points) trace->samples.push_back(centre - p.y);
        WaveformRowsItem::Row row;
        row.trace = std::move(trace);
        // 100 points for 100 µV: one point per sample unit, positive up.
        row.vertical.amplitudeScale = nevo::WaveformAmplitudeScale::microvolts100;
        row.vertical.calibratedHalfHeightPoints = 100;
        row.vertical.polarity = nevo::WaveformPolarity::positiveUp;
        // Only the row's position is relative to the item; the samples are relative to the row's
        // centre, so itemTop must not enter them.
        row.top = plot.rect.y + static_cast<double>(i) * h - itemTop;
        row.height = h;
        row.overflow = h;  // a deep blink runs into the row below
        row.color = ink;
        row.lineWidth = 1;
        content.rows.push_back(std::move(row));
    }
    return content;
}

UserGuideAnnotationModePictureModel::UserGuideAnnotationModePictureModel(QObject* parent) : QObject(parent) {}

QStringList UserGuideAnnotationModePictureModel::labels() const {
    return {QStringLiteral("Fp1"), QStringLiteral("Fp2"), QStringLiteral("C3"),
            QStringLiteral("C4"),  QStringLiteral("O1"),  QStringLiteral("O2")};
}

QString UserGuideAnnotationModePictureModel::hintText() const {
    return QString::fromUtf8(quick::annotateHintText);
}

QVariantMap UserGuideAnnotationModePictureModel::draft() const {
    nevo::QuickAnnotationDraft d;
    d.time = 21.2;
    d.text = "Blink";
    d.kind = nevo::AnnotationKind::artifact;
    // Must be set, because durationText below dereferences the optional without a check.
    d.duration = 1.6;
    const QStringList recent{QStringLiteral("Blink"), QStringLiteral("Eyes closed"),
                             QStringLiteral("Movement")};
    return {
        {QStringLiteral("draftTimeText"), nevo::qt::text(quick::hundredthsTimeText(d.time))},
        {QStringLiteral("draftDurationText"), nevo::qt::text(quick::durationText(*d.duration))},
        {QStringLiteral("draftChannelLabel"), QString()},
        {QStringLiteral("draftText"), nevo::qt::text(d.text)},
        {QStringLiteral("draftKind"), nevo::qt::text(std::string(toRaw(d.kind)))},
        {QStringLiteral("canAddDraft"), quick::canAdd(d)},
        {QStringLiteral("draftIdentifyingWarning"), nevo::annotationTextLooksIdentifying(d.text)
                                                        ? nevo::qt::text(nevo::identifyingAnnotationWarning())
                                                        : QString()},
        {QStringLiteral("recentTexts"), recent}};
}

QVariantMap UserGuideAnnotationModePictureModel::geometry(double width, double height) const {
    const figures::AnnotationPanelGeometry g = figures::annotationPanelGeometry(width, height);
    return {
        {QStringLiteral("plotX"), g.plot.rect.x},         {QStringLiteral("plotY"), g.plot.rect.y},
        {QStringLiteral("plotWidth"), g.plot.rect.width}, {QStringLiteral("plotHeight"), g.plot.rect.height},
        {QStringLiteral("rowHeight"), g.plot.rowHeight},  {QStringLiteral("stretchStart"), g.stretchStart},
        {QStringLiteral("stretchEnd"), g.stretchEnd},     {QStringLiteral("markerX"), g.markerX}};
}

WaveformRowsContent UserGuideAnnotationModePictureModel::traces(double width, double height,
                                                                const QColor& ink) const {
    const figures::PlotGeometry plot = figures::annotationPanelGeometry(width, height).plot;
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes;
    // such a panel gets empty content.
    if (!(plot.rect.width > 0) || !(plot.rowHeight > 0)) return {};
    std::vector<figures::Polyline> rows;
    // The position in this vector is the row number for userGuideTraceRows, so paths must be added
    // from the top row down with none left out.
    for (int i = 0; i < figures::annotationRows; ++i) rows.push_back(figures::annotationTracePath(i, plot));
    return userGuideTraceRows(rows, plot, 0, ink);
}

#include "moc_UserGuideAnnotationModePictureModel.cpp"
