#pragma once

#include <QUrl>
#include <QVariantList>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "electrodes/ui/ElectrodeMapFigureModel.h"
#include "viewer/panels/ElectrodePlacementPanel.h"
#include "viewer/ui/RecordingPanelBase.h"

namespace nevo {
class BackgroundTask;
}

// The Place Electrodes panel of one recording: the ways to place its electrodes (the placement in
// use, the channel names, the built-in caps, layouts kept from earlier imports, a position file
// imported here), the preview of the chosen one on a head, swapping and turning an imported file,
// and Place, Remove and Cancel. The saved layouts are read and an imported layout is kept off the
// GUI thread; a refused keep reaches the application's error alert with the store's sentence, and
// the placement stands. Given a viewer screen or `workspace` and `recordingId`.
//
// GUI thread only.
class ElectrodePlacementPanelModel : public RecordingPanelBase {
    Q_OBJECT
    QML_ELEMENT
    // "importFile" opens the file picker at once; "chooseLayout" shows the list.
    Q_PROPERTY(QString start READ start WRITE setStart NOTIFY inputsChanged)
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(ElectrodeMapFigureModel* figure READ figure CONSTANT)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    Q_PROPERTY(QString previewCount READ previewCount NOTIFY changed)
    // [{text, warning, identifier}].
    Q_PROPERTY(QVariantList previewNotes READ previewNotes NOTIFY changed)
    Q_PROPERTY(QString guessTitle READ guessTitle NOTIFY changed)
    Q_PROPERTY(QString guessReason READ guessReason NOTIFY changed)
    // [{id, title, subtitle, identifier, chosen, isLast}].
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY changed)
    Q_PROPERTY(QString importError READ importError NOTIFY changed)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY changed)
    Q_PROPERTY(bool isReadingFile READ isReadingFile NOTIFY changed)
    Q_PROPERTY(bool canPlace READ canPlace NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    Q_PROPERTY(bool showsAdjust READ showsAdjust NOTIFY changed)
    // The picker's name filters: position files, then "All files".
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)

public:
    explicit ElectrodePlacementPanelModel(QObject* parent = nullptr);
    ~ElectrodePlacementPanelModel() override;

    QString start() const;
    void setStart(const QString& start);
    bool started() const { return panel_ && panel_->didStart(); }
    ElectrodeMapFigureModel* figure() const { return figure_; }
    bool hasPreview() const { return hasPreview_; }
    QString previewCount() const;
    QVariantList previewNotes() const;
    QString guessTitle() const;
    QString guessReason() const;
    QVariantList candidates() const;
    QString importError() const;
    bool isImporting() const { return panel_ && panel_->isImporting(); }
    bool isReadingFile() const { return panel_ && panel_->isReadingFile(); }
    bool canPlace() const { return panel_ && panel_->canPlace(); }
    bool canRemove() const { return panel_ && panel_->canRemove(); }
    bool showsAdjust() const { return panel_ && panel_->showsAdjust(); }
    QStringList nameFilters() const;

    Q_INVOKABLE void choose(const QString& id);
    Q_INVOKABLE void place();
    Q_INVOKABLE void removePlacement();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void swapLeftRight();
    Q_INVOKABLE void turnQuarter();
    Q_INVOKABLE void openImporter();
    // The picker's outcome: a file, a cancel, a failure.
    Q_INVOKABLE void importFile(const QUrl& file);
    Q_INVOKABLE void importCancelled();
    Q_INVOKABLE void importFailed();

    // Tests: the panel's services (a synchronous executor, a fake store) instead of the app's.
    void setServices(nevo::ElectrodePlacementServices services);
    nevo::ElectrodePlacementPanel* panel() const { return panel_.get(); }

signals:
    void inputsChanged();
    void changed();

protected:
    void reload() override;

private:
    void make(std::vector<nevo::SavedElectrodeLayout> saved);
    void refresh();
    nevo::ElectrodePlacementServices appServices();

    nevo::ElectrodeMapPlacementStart start_ = nevo::ElectrodeMapPlacementStart::chooseLayout;
    std::optional<nevo::ElectrodePlacementServices> testServices_;
    std::shared_ptr<nevo::ElectrodePlacementPanel> panel_;
    std::shared_ptr<nevo::BackgroundTask> loading_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
    ElectrodeMapFigureModel* figure_ = nullptr;
    bool hasPreview_ = false;
};
