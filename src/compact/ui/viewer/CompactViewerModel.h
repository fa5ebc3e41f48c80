#pragma once

// The compact viewer's own state, beside the viewer's shared parts (paging, display, tools,
// sheets, go-to): the trailing rail for the trace area's height, the tool in use, the display
// card, the More panel's cells and the bottom-sheet panel that is open. The chrome's QML reads
// it; the rest of the viewer's state stays in the shared parts. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqml.h>

#include "compact/viewer/PhoneViewerChrome.h"

class CompactViewerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The trace area's height in points; the rail follows it.
    Q_PROPERTY(double traceHeight READ traceHeight WRITE setTraceHeight NOTIFY railChanged)
    // The rail's two groups as tools' raw values ("annotate", ...), the top group's end and the
    // bottom group's start (points from the rail's top edge), and the tools only More offers.
    Q_PROPERTY(QStringList railTop READ railTop NOTIFY railChanged)
    Q_PROPERTY(QStringList railBottom READ railBottom NOTIFY railChanged)
    Q_PROPERTY(double railTopStart READ railTopStart NOTIFY railChanged)
    Q_PROPERTY(double railBottomStart READ railBottomStart NOTIFY railChanged)
    Q_PROPERTY(QStringList toolsInMore READ toolsInMore NOTIFY railChanged)
    // The tool in use ("" for none).
    Q_PROPERTY(QString activeTool READ activeTool NOTIFY toolChanged)
    // The open bottom-sheet panel by its raw kind ("more", "goTo", ...; "" for none).
    Q_PROPERTY(QString openPanel READ openPanel NOTIFY panelChanged)
    Q_PROPERTY(bool displayCardOpen READ displayCardOpen WRITE setDisplayCardOpen NOTIFY displayCardChanged)
    // What the More panel's toggles show.
    Q_PROPERTY(bool negativeUp READ negativeUp WRITE setNegativeUp NOTIFY moreChanged)
    Q_PROPERTY(bool showsDrawings READ showsDrawings WRITE setShowsDrawings NOTIFY moreChanged)
    Q_PROPERTY(bool showsRuler READ showsRuler WRITE setShowsRuler NOTIFY moreChanged)
    Q_PROPERTY(bool rulerAvailable READ rulerAvailable WRITE setRulerAvailable NOTIFY moreChanged)
    // [{title, cells: [{item, tool, title, symbol, isOn, showsTick, isDisabled, identifier}]}].
    Q_PROPERTY(QVariantList moreGroups READ moreGroups NOTIFY moreChanged)
    // The display card's choices: [{value (undefined for Auto), title}].
    Q_PROPERTY(QVariantList windowOptions READ windowOptions CONSTANT)
    Q_PROPERTY(QVariantList scaleOptions READ scaleOptions CONSTANT)
    Q_PROPERTY(QVariantList rowsOptions READ rowsOptions CONSTANT)

public:
    explicit CompactViewerModel(QObject* parent = nullptr);

    double traceHeight() const { return traceHeight_; }
    void setTraceHeight(double height);
    QStringList railTop() const;
    QStringList railBottom() const;
    double railTopStart() const;
    double railBottomStart() const { return rail_.bottomStart; }
    QStringList toolsInMore() const;
    QString activeTool() const { return activeTool_; }
    QString openPanel() const { return openPanel_; }
    bool displayCardOpen() const { return displayCardOpen_; }
    void setDisplayCardOpen(bool open);
    bool negativeUp() const { return more_.negativeUp; }
    void setNegativeUp(bool on);
    bool showsDrawings() const { return more_.showsDrawings; }
    void setShowsDrawings(bool on);
    bool showsRuler() const { return more_.showsRuler; }
    void setShowsRuler(bool on);
    bool rulerAvailable() const { return more_.rulerAvailable; }
    void setRulerAvailable(bool on);
    QVariantList moreGroups() const;
    QVariantList windowOptions() const;
    QVariantList scaleOptions() const;
    QVariantList rowsOptions() const;

    // A tap on a tool: the tool in use again puts it away; Channels, Montage and Electrodes open
    // their panel instead of becoming the tool in use. An unknown raw value does nothing.
    Q_INVOKABLE void chooseTool(const QString& raw);
    // Opens a panel by its raw kind (an unknown one does nothing); one panel at a time, and the
    // display card closes.
    Q_INVOKABLE void showPanel(const QString& kind);
    Q_INVOKABLE void closePanel();

    // ---- texts and readings for the chrome ----
    Q_INVOKABLE QString windowChipText(double seconds) const;
    // `microvolts` undefined or not a number: "Auto".
    Q_INVOKABLE QString scaleChipText(const QVariant& microvolts) const;
    Q_INVOKABLE QString pagingSpeedText(double seconds) const;
    Q_INVOKABLE double scrubFraction(double x, double width) const;
    Q_INVOKABLE double scrubProgress(double fraction, double width) const;
    // The typed go-to time in seconds, or undefined when it cannot be read.
    Q_INVOKABLE QVariant parseGoTo(const QString& text) const;
    Q_INVOKABLE QString goToPrefill(double seconds) const;
    // Where a recording picked from the recents menu opens (undefined: its own start).
    Q_INVOKABLE QVariant switchStart(const QVariant& lastViewedSeconds) const;

signals:
    void railChanged();
    void toolChanged();
    void panelChanged();
    void displayCardChanged();
    void moreChanged();

private:
    void refreshRail();

    double traceHeight_ = 0;
    nevo::compact::PhoneViewerRailLayout rail_;
    nevo::compact::PhoneViewerMoreInputs more_;
    QString activeTool_;
    QString openPanel_;
    bool displayCardOpen_ = false;
};
