// nevoscan-probe model ROOT SCRIPT.json: launches the application model on the Documents folder
// ROOT (the whole launch sequence), runs the script's operations in order and prints the library
// rows, the recordings, the subjects, a summary of the workspace, the model's flags and message,
// and each operation's outcome as JSON.
//
// The script is a list of operations (or {"operations": [...]}), each named as the model names
// it, with its arguments:
//     {"op": "renameRecording", "recording": R, "name": "..."}
//     {"op": "moveRecording", "recording": R, "patient": P or null}
//     {"op": "setRecordingStarred" | "setRecordingPinned", "recording": R, "value": true}
//     {"op": "createPatient", "name": "..." (optional)}
//     {"op": "renamePatient", "patient": P, "name": "..."}
//     {"op": "setPatientPinned" | "setPatientCollapsed", "patient": P, "value": true}
//     {"op": "deletePatient", "patient": P}
//     {"op": "deleteRecording", "recording": R}
//     {"op": "saveAnalysisRun", "run": {an analysis run record}}
//     {"op": "renameAnalysisRun", "run": RUN-ID, "title": "..."}
//     {"op": "restorePreviousKnownGoodBackup"} and {"op": "retryLoadingSavedData"}
//     {"op": "importRecordings", "paths": ["/abs/file.edf", ...]}
//     {"op": "savePendingRecording", "name": "...", "note": "...", "openAfterSave": false,
//      "patient": P (optional)}
//     {"op": "cancelImport", "dropQueued": false}
//     {"op": "startCSVConversion", "columns": [{"index": 0, "label": "Fp1"}, ...], "unit": "mV",
//      "includeDetections": false, "sampleRate": 256}     (unit as the conversion screen names it)
//     {"op": "cancelCSVImport"} and {"op": "openSampleRecording"}
// R names a recording by its id or display name, P a subject by its id or name.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "app/AppModel.h"
#include "base/json/Json.h"
#include "store/LibraryPatient.h"

namespace {

using nevo::Uuid;
using nevo::app::AppModel;
using nlohmann::json;

std::optional<Uuid> recordingRef(const AppModel& model, const json& ref) {
    if (!ref.is_string()) return std::nullopt;
    const std::string text = ref.get<std::string>();
    if (const auto id = Uuid::parse(text)) return id;
    for (const auto& r : model.recordings())
        if (r.displayName == text) return r.id;
    return Uuid::random();  // names nothing
}

std::optional<Uuid> patientRef(const AppModel& model, const json& ref) {
    if (!ref.is_string()) return std::nullopt;
    const std::string text = ref.get<std::string>();
    if (const auto id = Uuid::parse(text)) return id;
    for (const auto& p : model.patients())
        if (p.name == text) return p.id;
    return Uuid::random();
}

Uuid required(const std::optional<Uuid>& id) {
    if (!id) throw std::runtime_error("missing reference");
    return *id;
}

// Runs one operation; its outcome is true/false, or {"error": sentence} for a thrown error.
json runOperation(AppModel& model, const json& op) {
    const std::string name = op.at("op").get<std::string>();
    const auto rec = [&] { return required(recordingRef(model, op.value("recording", json()))); };
    const auto subject = [&] { return required(patientRef(model, op.value("patient", json()))); };
    try {
        if (name == "renameRecording") return model.renameRecording(rec(), op.at("name").get<std::string>());
        if (name == "moveRecording")
            return model.moveRecording(rec(), patientRef(model, op.value("patient", json())));
        if (name == "setRecordingStarred")
            return model.setRecordingStarred(rec(), op.at("value").get<bool>());
        if (name == "setRecordingPinned") return model.setRecordingPinned(rec(), op.at("value").get<bool>());
        if (name == "createPatient") {
            std::optional<std::string> given;
            if (op.contains("name")) given = op.at("name").get<std::string>();
            const auto created = model.createPatient(given);
            return created ? json(created->id.text()) : json(false);
        }
        if (name == "renamePatient") return model.renamePatient(subject(), op.at("name").get<std::string>());
        if (name == "setPatientPinned") return model.setPatientPinned(subject(), op.at("value").get<bool>());
        if (name == "setPatientCollapsed")
            return model.setPatientCollapsed(subject(), op.at("value").get<bool>());
        if (name == "deletePatient") return model.deletePatient(subject());
        if (name == "deleteRecording") {
            model.deleteRecording(rec());
            return true;
        }
        if (name == "saveAnalysisRun")
            return model.saveAnalysisRun(nevo::json::decode<nevo::AnalysisRunRecord>(op.at("run")));
        if (name == "renameAnalysisRun")
            return model.renameAnalysisRun(required(Uuid::parse(op.at("run").get<std::string>())),
                                           op.at("title").get<std::string>());
        if (name == "restorePreviousKnownGoodBackup") {
            model.restorePreviousKnownGoodBackup();
            return true;
        }
        if (name == "importRecordings") {
            std::vector<std::filesystem::path> paths;
            for (const auto& p : op.at("paths")) paths.emplace_back(p.get<std::string>());
            model.importRecordings(paths);
            return true;
        }
        if (name == "savePendingRecording")
            return model.savePendingRecording(op.value("name", ""), op.value("note", ""),
                                              op.value("openAfterSave", false),
                                              patientRef(model, op.value("patient", json())));
        if (name == "cancelImport") {
            model.cancelImport(op.value("dropQueued", false));
            return true;
        }
        if (name == "startCSVConversion") {
            std::vector<nevo::CSVImport::ChannelChoice> choices;
            for (const auto& c : op.at("columns"))
                choices.push_back({c.at("index").get<int>(), c.at("label").get<std::string>()});
            const auto unit = nevo::enums::parse<nevo::CSVImport::Unit>(op.value("unit", "\xC2\xB5V"));
            if (!unit) return json{{"error", "unknown unit"}};
            model.startCSVConversion(choices, *unit, op.value("includeDetections", false),
                                     op.at("sampleRate").get<double>());
            return model.csvConversionError() ? json{{"error", *model.csvConversionError()}} : json(true);
        }
        if (name == "cancelCSVImport") {
            model.cancelCSVImport();
            return true;
        }
        if (name == "openSampleRecording") {
            model.openSampleRecording();
            return true;
        }
        if (name == "retryLoadingSavedData") {
            model.retryLoadingSavedData();
            return true;
        }
    } catch (const std::exception& e) {
        return json{{"error", e.what()}};
    }
    return json{{"error", "unknown operation " + name}};
}

json rowJson(const nevo::store::LibraryRow& row) {
    json out = {{"id", row.id()}};
    if (const auto* p = std::get_if<nevo::store::LibraryRow::Patient>(&row.value)) {
        out["kind"] = "patient";
        out["name"] = p->patient.name;
        out["recordingCount"] = p->recordingCount;
    } else if (const auto* r = std::get_if<nevo::store::LibraryRow::RecordingEntry>(&row.value)) {
        out["kind"] = "recording";
        out["displayName"] = r->recording.displayName;
    } else if (const auto* h = std::get_if<nevo::store::LibraryRow::NoPatientHeader>(&row.value)) {
        out["kind"] = "noPatient";
        out["recordingCount"] = h->recordingCount;
    }
    return out;
}

int runModel(const std::vector<std::string>& args) {
    if (args.size() != 2) return probe::exitUsage;
    std::ifstream in(args[1], std::ios::binary);
    if (!in) return probe::printImportError("The script could not be read.");
    std::stringstream text;
    text << in.rdbuf();
    json script = json::parse(text.str());
    if (script.is_object()) script = script.value("operations", json::array());

    auto services = nevo::app::AppModelServices::standard(args[0], std::make_shared<nevo::InMemorySettings>(),
                                                          std::make_shared<nevo::SynchronousExecutor>());
    AppModel model(std::move(services));

    json results = json::array();
    for (const auto& op : script)
        results.push_back({{"op", op.value("op", "")}, {"result", runOperation(model, op)}});

    json rows = json::array();
    for (const auto& row :
         nevo::store::LibraryRow::buildRows(model.recordings(), model.patients(), std::nullopt, "", false))
        rows.push_back(rowJson(row));
    const nevo::ResearchWorkspaceState w = model.workspaceDocument();
    const json out = {
        {"results", results},
        {"libraryRows", rows},
        {"recordings", nevo::json::encode(model.recordings())},
        {"patients", nevo::json::encode(model.patients())},
        {"workspace",
         {{"analysisRuns", w.analysisRuns.size()},
          {"parameterPresets", w.parameterPresets.size()},
          {"regionPresets", w.regionPresets.size()},
          {"preprocessingRuns", w.preprocessingRuns.size()},
          {"preprocessingPresets", w.preprocessingPresets.size()},
          {"excludedWindows", w.excludedWindows.size()},
          {"savedWindows", w.savedWindows.size()},
          {"projects", w.projects.size()},
          {"exportRecords", w.exportRecords.size()},
          {"batchJobs", w.batchJobs.size()},
          {"hasBatchHandoffDraft", w.batchHandoffDraft.has_value()}}},
        {"flags",
         {{"workspaceRecoveryRequired", model.workspaceRecoveryRequired()},
          {"libraryRecoveryRequired", model.libraryRecoveryRequired()},
          {"importRecoveryRequired", model.importRecoveryRequired()},
          {"patientsUnreadable", model.patientsUnreadable()}}},
        {"import",
         {{"pendingDraft", model.pendingDraft() ? json(model.pendingDraft()->id.text()) : json()},
          {"pendingCSVImport", model.pendingCSVImport().has_value()},
          {"csvConversionError", model.csvConversionError() ? json(*model.csvConversionError()) : json()},
          {"importFileName", model.importFileName() ? json(*model.importFileName()) : json()},
          {"isImporting", model.isImporting()},
          {"importPhase", model.importPhase()},
          {"importQueue", model.importQueue().size()},
          {"importBatchTotal", model.importBatchTotal()},
          {"importBatchPosition", model.importBatchPosition()},
          {"recordingToPresent",
           model.recordingToPresent() ? json(model.recordingToPresent()->text()) : json()}}},
        {"activeError", model.activeError() ? json(*model.activeError()) : json()},
    };
    std::cout << out.dump(2) << "\n";
    return 0;
}

const probe::Registration modelCommand("model", runModel, "model ROOT SCRIPT.json");

}  // namespace
