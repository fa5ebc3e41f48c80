#pragma once

// The kit's layout maths for QML (singleton `KitMetrics`): control chrome, opacities,
// panel fields, channel chips and grids, sheet frames, list pages and the locale number format.

#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class KitMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The size of the workspace window's content, recorded by the shell; 0 x 0 until it is laid out.
    Q_PROPERTY(QSizeF workspaceWindowSize READ workspaceWindowSize WRITE setWorkspaceWindowSize NOTIFY
                   workspaceWindowSizeChanged)

public:
    // No default constructor: Qt 6.4 would make the QML singleton with it instead of create().
    explicit KitMetrics(QObject* parent);
    static KitMetrics* instance();
    // The QML singleton: this one object for every engine, which never owns it.
    static KitMetrics* create(QQmlEngine*, QJSEngine*);

    QSizeF workspaceWindowSize() const { return windowSize_; }
    void setWorkspaceWindowSize(const QSizeF& size);

    // {fontSize, fontWeight, foreground ("accentForeground", "secondaryText", "text"),
    //  horizontalPadding, height, cornerRadius, isFilled, borderWidth}; `horizontalPadding`
    // undefined for the default; `controlHeight` the environment's raw value (undefined: none).
    // The drawing of a control ground in a style ("solid" or "glass"): {fill: "accent", "tint",
    // "fill", "material" or "clear", line: "none", "controlLine", "whiteGradient", "white35" or
    // "faintControlLine", lineWidth, shadow}. The platform draws no glass of its own here.
    Q_INVOKABLE QVariantMap controlGround(const QString& style, bool isFilled, bool showsLine,
                                          bool isInteractive, bool hasTint, bool keepsFill,
                                          bool isFrosted) const;
    // A help text in pointer wording ("Tap" reads "Click", outside tablet and phone phrases).
    Q_INVOKABLE QString platformWording(const QString& text) const;
    Q_INVOKABLE QVariantMap chrome(bool isOn, bool isProminent, const QVariant& horizontalPadding,
                                   bool isButton, bool isQuiet, const QVariant& controlHeight, bool compact,
                                   bool inPanel) const;
    Q_INVOKABLE qreal buttonOpacity(bool enabled, bool pressed) const;
    Q_INVOKABLE qreal segmentOpacity(bool enabled, bool pressed) const;
    Q_INVOKABLE qreal barIconOpacity(bool pressed) const;
    Q_INVOKABLE qreal switchOpacity(bool enabled) const;
    Q_INVOKABLE qreal segmentMinimumWidth(qreal height, bool tight) const;
    Q_INVOKABLE qreal barIconMinimumWidth(qreal height) const;
    Q_INVOKABLE qreal switchKnobX(bool isOn) const;
    // {minimumHeight, fontSize, verticalPadding, alignsTop}
    Q_INVOKABLE QVariantMap panelField(bool isInRow, int maximumLines, const QVariant& controlHeight) const;
    // {tickSize, spacing, labelSize, labelWeight, horizontalPadding, height}
    Q_INVOKABLE QVariantMap channelChip(bool hasDetail) const;
    // A heading's text upper-cased, the micro sign kept ("RMS (µV)" stays readable as microvolts).
    Q_INVOKABLE QString headingText(const QString& text) const;
    Q_INVOKABLE qreal tickBoxCornerRadius(qreal size) const;
    Q_INVOKABLE qreal tickBoxLineWidth(qreal size) const;
    Q_INVOKABLE int channelGridColumns(qreal width, qreal minimumCellWidth, int mostInARow) const;
    // Measured with the application's system font family.
    Q_INVOKABLE qreal channelGridColumnWidth(const QStringList& labels, const QStringList& details) const;
    // The Qt font point size that draws text `pixels` device-independent pixels tall (the kit's
    // sizes are pixels: font.pointSize: KitMetrics.pointSize(12.5)).
    Q_INVOKABLE qreal pointSize(qreal pixels) const;
    // The cap height of the system font of `pixels` size and `weight` (1...1000).
    Q_INVOKABLE qreal capHeight(qreal pixels, int weight) const;
    Q_INVOKABLE bool listPageIsWide(qreal width) const;
    // A size class by name ("regular", ..., "files"), or {width, height} for a custom size; the
    // frame for the recorded window size. An unknown name is "large".
    Q_INVOKABLE QSizeF sheetFrame(const QVariant& size) const;
    Q_INVOKABLE QSizeF sheetFrameIn(const QVariant& size, qreal windowWidth, qreal windowHeight) const;
    Q_INVOKABLE QSizeF channelsSheetSize(int calibratedChannels) const;

    // The user's locale: `value` with minFraction...maxFraction fraction digits.
    Q_INVOKABLE QString formatNumber(double value, int minFraction, int maxFraction) const;
    // The number a text reads as in the user's locale; undefined when it is not a number.
    Q_INVOKABLE QVariant parseNumber(const QString& text) const;

    // Information notes and visible texts.
    Q_INVOKABLE bool isVisibleReason(const QString& raw) const;
    Q_INVOKABLE bool showsAsWarningLine(const QString& reason) const;
    Q_INVOKABLE QString infoMarkLabel(const QString& title) const;
    Q_INVOKABLE QString infoMarkValue(const QVariantList& notes) const;
    Q_INVOKABLE QString warningLineSymbol(bool isError, const QVariant& systemImage) const;
    Q_INVOKABLE QString warningLineSpokenText(const QString& text, bool isError,
                                              const QVariant& spokenText) const;
    // A panel note with tone "neutral" or "caution" and a keep reason ("" or undefined: none).
    Q_INVOKABLE bool panelNoteDrawsBox(const QString& tone, const QVariant& keeps) const;
    Q_INVOKABLE QString foldedPanelNoteText(const QVariant& title, const QString& text) const;

signals:
    void workspaceWindowSizeChanged();

private:
    QSizeF windowSize_;
};
