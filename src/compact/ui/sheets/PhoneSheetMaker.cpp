/*
 * Builds the view-models behind the compact sheets and wires each to one window's context before
 * handing it back. A new model is adopted first, so its ownership is settled before a maker can
 * return early, and the caller gets a model even when the application or the recording is absent.
 * The three handoff makers gather different inputs and end in the same open call, which also
 * receives share services made for the same application and executor. The other makers pass the
 * context and the recording id straight to their models.
 */
#include "compact/ui/sheets/PhoneSheetMaker.h"

#include <QQmlEngine>
#include <QVariantList>
#include <algorithm>

#include "compact/ui/sheets/PhoneElectrodeMapModel.h"
#include "compact/ui/sheets/PhoneHandoffSheetModel.h"
#include "compact/ui/sheets/PhoneRecordingSheetModels.h"
#include "compact/ui/sheets/PhoneRecordingSignalModel.h"
#include "compact/ui/sheets/PhoneSheetShares.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "kit/ui/QtConversions.h"
#include "viewer/panels/ElectrodeMapPageSettings.h"
#include "viewer/ViewerAppModel.h"
#include "viewer/ui/ViewerModel.h"

namespace ep = nevo::exportpanels;

PhoneSheetMaker::PhoneSheetMaker(WorkspaceWindowContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

template <class T>
T* PhoneSheetMaker::adopt(QObject* owner, T* made) {
    // An object returned to QML from an invokable method can otherwise fall to the engine's
    // garbage collector. C++ ownership leaves deletion to the parent set next.
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    // Without an owner the model hangs on the maker and is deleted with it, so a null owner does
    // not leak it.
    made->setParent(owner ? owner : this);
    return made;
}

PhoneHandoffSheetModel* PhoneSheetMaker::makeHandoff(QObject* owner, const QUuid& recordingId) {
    auto* sheet = adopt(owner, new PhoneHandoffSheetModel());
    const auto id = nevo::qt::uuid(recordingId);
    const auto app = context_.exportPanels;
    // The sheet comes back adopted but unopened here, so callers get a pointer rather than null.
    if (!app || !id) return sheet;
    const auto recording = app->currentRecording(*id);
    if (!recording) return sheet;
    nevo::workspace::ResearchHandoffPageInputs inputs;
    inputs.recording = *recording;
    inputs.start = 0;
    // A 12.5 s recording gives 0 to 12.5 and a 600 s one gives 0 to 30; a negative duration is
    // raised to 0, so the end never falls before the start.
    inputs.end = std::min(30.0, std::max(0.0, recording->durationSeconds));
    inputs.channelIndexes = recording->selectedSignalChannelIndexes();
    sheet->open(app, context_.executor, ep::standardHandoffEngine(), context_.exports,
                nevo::compact::phoneSheetShareServices(app, context_.executor), std::move(inputs));
    return sheet;
}

PhoneHandoffSheetModel* PhoneSheetMaker::makeViewerHandoff(QObject* owner, ViewerModel* viewer) {
    auto* sheet = adopt(owner, new PhoneHandoffSheetModel());
    const auto app = context_.exportPanels;
    if (!app || !viewer) return sheet;
    const auto id = nevo::qt::uuid(viewer->recordingId());
    if (!id) return sheet;
    const auto recording = app->currentRecording(*id);
    if (!recording) return sheet;
    nevo::workspace::ResearchHandoffPageInputs inputs;
    inputs.recording = *recording;
    // Start, end and channel indexes keep their defaults, unlike in makeHandoff; the view context
    // describes what is on screen.
    inputs.viewerContext = viewer->currentViewContext();
    if (const auto run = viewer->activeCleanedRun()) inputs.preferredPreprocessingRunID = run->id;
    sheet->open(app, context_.executor, ep::standardHandoffEngine(), context_.exports,
                nevo::compact::phoneSheetShareServices(app, context_.executor), std::move(inputs));
    return sheet;
}

PhoneHandoffSheetModel* PhoneSheetMaker::makeResultHandoff(
    QObject* owner, nevo::workspace::ResearchHandoffPageInputs inputs) {
    // The recording is not looked up by id, because the inputs already carry their own copy.
    auto* sheet = adopt(owner, new PhoneHandoffSheetModel());
    const auto app = context_.exportPanels;
    if (!app) return sheet;
    sheet->open(app, context_.executor, ep::standardHandoffEngine(), context_.exports,
                nevo::compact::phoneSheetShareServices(app, context_.executor), std::move(inputs));
    return sheet;
}

PhoneRecordingFilesModel* PhoneSheetMaker::makeRecordingFiles(QObject* owner, const QUuid& recordingId) {
    auto* files = adopt(owner, new PhoneRecordingFilesModel());
    if (!context_.exportPanels) return files;
    files->setShareServices(nevo::compact::phoneSheetShareServices(context_.exportPanels, context_.executor));
    files->setApplication(context_.exportPanels, context_.executor);
    // The id comes last, when the share services and the application are already in place.
    files->setRecordingId(nevo::qt::idText(nevo::qt::uuid(recordingId)));
    return files;
}

PhoneSegmentExportModel* PhoneSheetMaker::makeSegment(QObject* owner, const QUuid& recordingId, double start,
                                                      double end) {
    // An empty run id stands for the original data: makeRunSegment then sets no source run.
    return makeRunSegment(owner, recordingId, QString(), start, end);
}

PhoneSegmentExportModel* PhoneSheetMaker::makeRunSegment(QObject* owner, const QUuid& recordingId,
                                                         const QString& runId, double start, double end) {
    auto* segment = adopt(owner, new PhoneSegmentExportModel());
    const auto id = nevo::qt::uuid(recordingId);
    if (!context_.exportPanels || !id) return segment;
    segment->setShareServices(
        nevo::compact::phoneSheetShareServices(context_.exportPanels, context_.executor));
    QVariantList channels;
    // When the recording is not found the list stays empty and the model is still set up.
    if (const auto recording = context_.exportPanels->currentRecording(*id))
        for (std::int64_t index : recording->selectedSignalChannelIndexes())
            channels.append(static_cast<qint64>(index));
    // The QML engine makes this call and componentComplete itself for objects declared in QML.
    // This one is made in C++, so the pair is called by hand around the setters, and the initial
    // values are all in place when the model completes.
    segment->classBegin();
    segment->setApplication(context_.exportPanels, context_.executor, nullptr, context_.exports);
    segment->setInitialChannels(channels);
    segment->setInitialStart(start);
    segment->setInitialEnd(end);
    if (!runId.isEmpty()) segment->setInitialSourceRunId(runId);
    segment->setRecordingId(nevo::qt::idText(*id));
    segment->componentComplete();
    return segment;
}

PhoneMontageEditorModel* PhoneSheetMaker::makeMontageEditor(QObject* owner, const QUuid& recordingId) {
    auto* montage = adopt(owner, new PhoneMontageEditorModel());
    if (context_.viewer) montage->setApplication(context_.viewer);
    montage->setRecordingId(recordingId);
    return montage;
}

PhoneElectrodePlacementModel* PhoneSheetMaker::makeElectrodePlacement(QObject* owner,
                                                                      const QUuid& recordingId) {
    auto* placement = adopt(owner, new PhoneElectrodePlacementModel());
    if (context_.viewer) placement->setApplication(context_.viewer);
    placement->setRecordingId(recordingId);
    return placement;
}

PhoneElectrodeMapModel* PhoneSheetMaker::makeElectrodeMap(QObject* owner, const QUuid& recordingId) {
    auto* map = adopt(owner, new PhoneElectrodeMapModel());
    if (context_.viewer) {
        // The default colour is stored before the map receives the application, so settings read
        // from then on already hold it.
        if (nevo::Settings* settings = context_.viewer->settings())
            nevo::ElectrodeMapPageSettings::applyFirstColourDefault(*settings);
        map->setApplication(context_.viewer);
    }
    map->setRecordingId(recordingId);
    return map;
}

PhoneRecordingSignalModel* PhoneSheetMaker::makeSignal(QObject* owner, const QUuid& recordingId) {
    auto* signal = adopt(owner, new PhoneRecordingSignalModel());
    signal->open(context_.viewer, recordingId);
    return signal;
}

#include "moc_PhoneSheetMaker.cpp"
