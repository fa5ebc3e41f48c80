#pragma once

// Makes the view-models of the compact recording sheets over one window's context, each a child
// of the item that asks for it: the Research Handoff sheet, the Recording Files page, Export
// Segment, the montage editor and electrode placement, each for a recording by id. The sheets'
// shares verify through the window's application and copy into the compact share folder.
//
// The recording page opens them by `PhoneRecordingSheet` raw value ("handoff", "segment",
// "montagePairs", "electrodeMap") and the Recording Files push, the compact viewer by its panels'
// hand-offs; QML reaches the maker as `PhoneHomeModel.sheets` or `CompactWindowModel.makeSheets`.

#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "workspace/WorkspacePages.h"
#include "workspace/ui/WorkspaceWindowContext.h"

class PhoneHandoffSheetModel;
class PhoneRecordingFilesModel;
class PhoneSegmentExportModel;
class PhoneMontageEditorModel;
class PhoneElectrodePlacementModel;
class PhoneElectrodeMapModel;
class PhoneRecordingSignalModel;
class ViewerModel;
Q_MOC_INCLUDE("compact/ui/sheets/PhoneHandoffSheetModel.h")
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")
Q_MOC_INCLUDE("compact/ui/sheets/PhoneRecordingSheetModels.h")
Q_MOC_INCLUDE("compact/ui/sheets/PhoneElectrodeMapModel.h")
Q_MOC_INCLUDE("compact/ui/sheets/PhoneRecordingSignalModel.h")

class PhoneSheetMaker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")

public:
    explicit PhoneSheetMaker(WorkspaceWindowContext context, QObject* parent = nullptr);

    // The handoff sheet as the recording page opens it: a custom segment from 0 s to 30 s (the
    // end when shorter), the selected signal channels, the original data, Analysis Results on.
    Q_INVOKABLE PhoneHandoffSheetModel* makeHandoff(QObject* owner, const QUuid& recordingId);
    // The handoff sheet as the compact viewer opens it: the window on screen (the Current Window
    // tile, chosen), its filters, and the cleaned run it shows as the preferred data source.
    Q_INVOKABLE PhoneHandoffSheetModel* makeViewerHandoff(QObject* owner, ViewerModel* viewer);
    // The handoff sheet a result page opens: frozen to the inputs the result gives (its recording
    // copy, source, range and analysable channels).
    PhoneHandoffSheetModel* makeResultHandoff(QObject* owner,
                                              nevo::workspace::ResearchHandoffPageInputs inputs);
    Q_INVOKABLE PhoneRecordingFilesModel* makeRecordingFiles(QObject* owner, const QUuid& recordingId);
    // Export Segment from `start` to `end` (s) with the selected signal channels, the raw data.
    Q_INVOKABLE PhoneSegmentExportModel* makeSegment(QObject* owner, const QUuid& recordingId, double start,
                                                     double end);
    // The same over a saved preprocessing run's cleaned signal.
    Q_INVOKABLE PhoneSegmentExportModel* makeRunSegment(QObject* owner, const QUuid& recordingId,
                                                        const QString& runId, double start, double end);
    Q_INVOKABLE PhoneMontageEditorModel* makeMontageEditor(QObject* owner, const QUuid& recordingId);
    Q_INVOKABLE PhoneElectrodePlacementModel* makeElectrodePlacement(QObject* owner,
                                                                     const QUuid& recordingId);
    // The electrode map in its phone arrangement; each making first stores the arrangement's
    // first colour when no colour was ever stored.
    Q_INVOKABLE PhoneElectrodeMapModel* makeElectrodeMap(QObject* owner, const QUuid& recordingId);
    // The recording page's Channels, Montage and Filter sheets.
    Q_INVOKABLE PhoneRecordingSignalModel* makeSignal(QObject* owner, const QUuid& recordingId);

private:
    template <class T>
    T* adopt(QObject* owner, T* made);

    WorkspaceWindowContext context_;
};
