#pragma once

// The viewer of a saved analysis run as QML sees it: the rows of the saved result (texts,
// band-power blocks and figures, each figure ready to draw from the run's own snapshot), the
// notes it hands to the enclosing workspace page, and the saved Recording Overview figure with
// its own row images, open groups and cursor. It is read-only: nothing here computes a result
// or changes the run. GUI thread only.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <QtQml/qqmlregistration.h>

#include "analysispages/RecordingOverviewImageStore.h"
#include "analysispages/SavedResultViewer.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/PsdPlotItem.h"
#include "analysispages/ui/RecordingOverviewPageModel.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "model/research/AnalysisRunRecord.h"

// One row of the viewer with what QML draws of it.
struct SavedViewerRowEntry {
    nevo::analysispages::saved::SavedViewerRow row;
    ChartFigure figure;  // the row's chart, when it is one drawn through a ChartItem

    bool operator==(const SavedViewerRowEntry& other) const {
        return row == other.row && figure == other.figure;
    }
};

// The saved overview figure: the on-screen overview panel's interface over a saved result, with
// the colour scale saved with the run, no annotation marks and no viewer to open.
class SavedOverviewFigureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the saved result viewer")
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT)
    Q_PROPERTY(ChartFigure colourBar READ colourBar CONSTANT)
    Q_PROPERTY(QString colourBarLabel READ colourBarLabel CONSTANT)
    Q_PROPERTY(ChartFigure annotationBand READ annotationBand CONSTANT)
    Q_PROPERTY(QString annotationBandLabel READ annotationBandLabel CONSTANT)
    Q_PROPERTY(bool hasMarks READ hasMarks CONSTANT)
    Q_PROPERTY(ChartFigure axisRow READ axisRow CONSTANT)
    Q_PROPERTY(RecordListModel* panelRows READ panelRows CONSTANT)
    Q_PROPERTY(double labelGutter READ labelGutter CONSTANT)
    Q_PROPERTY(double trailingGutter READ trailingGutter CONSTANT)
    Q_PROPERTY(double axisHeight READ axisHeight CONSTANT)
    Q_PROPERTY(double nameInset READ nameInset CONSTANT)
    Q_PROPERTY(bool isRendering READ isRendering NOTIFY changed)
    Q_PROPERTY(bool hasCursor READ hasCursor NOTIFY cursorChanged)
    Q_PROPERTY(double cursorTime READ cursorTime NOTIFY cursorChanged)
    Q_PROPERTY(QString openViewerTitle READ openViewerTitle NOTIFY cursorChanged)
    Q_PROPERTY(QString openViewerLabel READ openViewerLabel NOTIFY cursorChanged)

public:
    SavedOverviewFigureModel(nevo::RecordingOverviewAnalysis analysis, bool perRowScale,
                             std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr);
    ~SavedOverviewFigureModel() override;

    bool isAvailable() const { return analysis_->hasCompleteGrid(); }
    QString unavailableText() const;
    ChartFigure colourBar() const { return colourBar_; }
    QString colourBarLabel() const;
    ChartFigure annotationBand() const { return {}; }
    QString annotationBandLabel() const { return {}; }
    bool hasMarks() const { return false; }
    ChartFigure axisRow() const { return axisRow_; }
    RecordListModel* panelRows() { return panelRows_; }
    double labelGutter() const;
    double trailingGutter() const;
    double axisHeight() const;
    double nameInset() const;
    bool isRendering() const { return images_->isRendering(); }
    bool hasCursor() const { return cursorTime_.has_value(); }
    double cursorTime() const { return cursorTime_.value_or(0); }
    QString openViewerTitle() const;
    QString openViewerLabel() const;

    Q_INVOKABLE void toggleGroup(const QString& rowId);
    Q_INVOKABLE void placeCursorAt(double x, double width);
    Q_INVOKABLE double cursorXAt(double width, double time) const;
    Q_INVOKABLE double openViewerCentreAt(double width, double titleWidth, double time) const;
    // A saved result names no viewer to open: nothing happens.
    Q_INVOKABLE void openViewerAtCursor() {}

signals:
    void changed();
    void cursorChanged();

private:
    void refreshRows();

    std::shared_ptr<const nevo::RecordingOverviewAnalysis> analysis_;
    bool perRowScale_;
    std::unique_ptr<nevo::analysispages::RecordingOverviewImageStore> images_;
    RecordList<OverviewPanelRowEntry>* panelRows_;
    ChartFigure colourBar_;
    ChartFigure axisRow_;
    std::set<std::string> expanded_;
    std::optional<double> cursorTime_;
};

class SavedResultViewerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that shows a saved run")
    // Inside workspace panels (true, the default) or in the compact layout.
    Q_PROPERTY(bool usesWorkspacePanels READ usesWorkspacePanels WRITE setUsesWorkspacePanels NOTIFY changed)
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY changed)
    // The snapshot's case name: "spectrum", "spectrogram", ..., empty without a snapshot.
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    // key, kind, identifier, text, style, secondary, figureHeight, figure, blockLabel, blockCells
    // ([{name, value, isValid, band}]), blockNotes.
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    // [{id, text}] handed to the enclosing workspace page.
    Q_PROPERTY(QVariantList infoNotes READ infoNotes NOTIFY changed)
    Q_PROPERTY(PsdCurves curves READ curves NOTIFY changed)
    Q_PROPERTY(SavedOverviewFigureModel* overview READ overview NOTIFY changed)

public:
    explicit SavedResultViewerModel(std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr);
    ~SavedResultViewerModel() override;

    // Shows the run's verified snapshot with its saved figure settings; a run without a snapshot
    // shows nothing.
    void setRun(const nevo::AnalysisRunRecord& run);
    void setSnapshot(std::optional<nevo::CompletedAnalysisSnapshot> snapshot,
                     std::optional<std::map<std::string, std::string>> figureSettings);

    bool usesWorkspacePanels() const { return usesWorkspacePanels_; }
    void setUsesWorkspacePanels(bool uses);
    bool hasSnapshot() const { return snapshot_.has_value(); }
    QString kind() const;
    RecordListModel* rows() { return rows_; }
    QVariantList infoNotes() const;
    PsdCurves curves() const { return curves_; }
    SavedOverviewFigureModel* overview() const { return overview_; }
    const nevo::analysispages::saved::SavedViewerContent& content() const { return content_; }

signals:
    void changed();

private:
    void rebuild();
    ChartFigure figureFor(const nevo::analysispages::saved::SavedViewerRow& row) const;

    std::shared_ptr<nevo::Executor> executor_;
    bool usesWorkspacePanels_ = true;
    std::optional<nevo::CompletedAnalysisSnapshot> snapshot_;
    nevo::analysispages::saved::SavedFigureSettings settings_;
    nevo::analysispages::saved::SavedViewerContent content_;
    RecordList<SavedViewerRowEntry>* rows_;
    PsdCurves curves_;
    SavedOverviewFigureModel* overview_ = nullptr;
    // The figures of the shown snapshot, made once per snapshot and layout.
    std::map<std::string, ChartFigure> figures_;
};
