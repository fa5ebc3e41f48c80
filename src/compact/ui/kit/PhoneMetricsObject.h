#pragma once

// The compact kit's type scale, sizes and drawings for QML (singleton `PhoneMetrics` of
// Nevoscan.Compact): fonts by their names in the system family at fixed pixel sizes, line boxes,
// the line spacing of wrapping texts measured with the platform's font metrics, tap areas,
// pressed and disabled looks, symbols, and the shapes of the kit's small drawings.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;
class KitSymbols;

class PhoneMetricsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhoneMetrics)
    QML_SINGLETON
    Q_PROPERTY(qreal hitOutset READ hitOutset CONSTANT)
    Q_PROPERTY(qreal captionPickOutset READ captionPickOutset CONSTANT)
    Q_PROPERTY(qreal gapBandStripeStep READ gapBandStripeStep CONSTANT)
    Q_PROPERTY(qreal disabledOpacity READ disabledOpacity CONSTANT)
    Q_PROPERTY(qreal sheetCornerRadius READ sheetCornerRadius CONSTANT)
    Q_PROPERTY(qreal deleteButtonMinimumWidth READ deleteButtonMinimumWidth CONSTANT)
    // The launch picture's fixed design: {canvasWidth, canvasHeight, glowCentreX, glowCentreY,
    // glowRadius, glowMiddleStop, gridFadeRadius, logoSide, logoX, logoY, titleY, titleHeight,
    // titleTracking, versionY, versionHeight, groupAnchorY, gridColumns, gridRows}.
    Q_PROPERTY(QVariantMap launch READ launch CONSTANT)

public:
    explicit PhoneMetricsObject(QObject* parent = nullptr);
    ~PhoneMetricsObject() override;
    static PhoneMetricsObject* create(QQmlEngine*, QJSEngine*);

    qreal hitOutset() const;
    qreal captionPickOutset() const;
    qreal gapBandStripeStep() const;
    qreal disabledOpacity() const;
    qreal sheetCornerRadius() const;
    qreal deleteButtonMinimumWidth() const;
    QVariantMap launch() const;

    // A font of the kit's scale or of the charts' by its name ("rowName", "chartSemibold10");
    // an unknown name is 15 pt regular. `tracking` is the letter spacing in points, `upperCase`
    // draws the text in capitals.
    Q_INVOKABLE QFont font(const QString& name, qreal tracking = 0, bool upperCase = false) const;
    // The size in points of a named font (15 for an unknown name).
    Q_INVOKABLE qreal fontSize(const QString& name) const;
    // The system font at `size` pixels in a weight ("regular", "medium", "semibold", "bold",
    // "heavy"); digits of the family's own widths (the desktop's fonts draw them equal).
    Q_INVOKABLE QFont fontOf(qreal size, const QString& weight = QStringLiteral("regular")) const;
    static QFont systemFont(qreal size, int weight);
    Q_INVOKABLE qreal lineBox(qreal size, qreal factor = 1.3) const;
    // The line height the platform measures for the regular system font of `size` pixels.
    Q_INVOKABLE qreal measuredLineHeight(qreal size) const;
    // The widest one-line advance of `texts` in `font` (0 for none).
    Q_INVOKABLE qreal widestText(const QStringList& texts, const QFont& font) const;
    // The width `text` takes broken between words onto two lines as evenly as it goes (its one-line
    // width when it is one word).
    Q_INVOKABLE qreal twoLineWidth(const QString& text, const QFont& font) const;
    // A wrapping text of `size` whose lines should be `wanted` apart: {lineSpacing, padding}.
    Q_INVOKABLE QVariantMap wrappedLines(qreal wanted, qreal size) const;
    // {horizontal, vertical}: the padding that gives a control of that size a 44 x 44 tap area.
    Q_INVOKABLE QVariantMap hitPadding(qreal width, qreal height) const;
    // "button", "smallButton", "pressed", "round", "firm".
    Q_INVOKABLE qreal pressedOpacity(const QString& look, bool enabled, bool pressed) const;
    // A symbol of the bundled set in `color`, its strokes in a weight's width.
    Q_INVOKABLE QString symbolSource(const QString& name, const QColor& color,
                                     const QString& weight = QStringLiteral("regular")) const;
    Q_INVOKABLE qreal symbolStroke(const QString& weight) const;
    // {outerHeight, padding, segmentHeight, trackRadius, thumbRadius, thumbShadowRadius, fontSize,
    // tapPadding} of a segmented control ("small" or "card"); heightOverride undefined: none.
    Q_INVOKABLE QVariantMap segmented(const QString& size, const QVariant& heightOverride) const;
    Q_INVOKABLE qreal bottomBarTopPadding(bool hasNote, bool inSheet) const;
    Q_INVOKABLE qreal bottomBarFadeStop(bool inSheet) const;
    // [{clipX, clipWidth, dark, rects: [{x, y, width, height, radius, color}]}] of an appearance.
    Q_INVOKABLE QVariantList appearancePicture(const QString& kind, qreal width, qreal height) const;
    Q_INVOKABLE QVariantList darkGroundLines(qreal extent) const;
    // {x, y}: the launch picture's corner in a window of that size.
    Q_INVOKABLE QVariantMap launchPlacement(qreal windowWidth, qreal windowHeight) const;
    Q_INVOKABLE qreal launchGroupScale(qreal foreground) const;
    // Touch wording in pointer wording ("Tap" reads "Click").
    Q_INVOKABLE QString platformWording(const QString& text) const;

private:
    KitSymbols* symbols_;
};
