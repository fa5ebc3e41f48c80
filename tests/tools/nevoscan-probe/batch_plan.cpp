// nevoscan-probe batch-plan ROOT [DRAFT.json]: launches the application model on the Documents
// folder ROOT, opens the Batch Handoff wizard on ROOT's saved draft as the page does on appear,
// and prints {"windows": [definitions], "tooLarge": bool, "skippedCount": n, "shortTailCount": n,
// "preflight": result, "canGenerate": bool, "generateTitle": text, "status": text or null,
// "recordingIds": [ids]} as JSON. With DRAFT.json, that file's draft is first stored as ROOT's
// draft, and the wizard's own draft is saved back afterwards, as leaving the page does ("saved":
// bool tells whether the workspace was written).
#include <fstream>
#include <iostream>
#include <sstream>

#include "Command.h"
#include "app/AppModel.h"
#include "base/json/Json.h"
#include "exportpanels/batch/BatchHandoffModelAdapter.h"

namespace {

using namespace nevo;
using namespace nevo::exportpanels::batch;

int runBatchPlan(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: nevoscan-probe batch-plan ROOT [DRAFT.json]\n";
        return probe::exitUsage;
    }
    auto services = app::AppModelServices::standard(args[0], std::make_shared<InMemorySettings>(),
                                                    std::make_shared<SynchronousExecutor>());
    app::AppModel app(std::move(services));
    BatchHandoffModelAdapter model(app);
    if (args.size() == 2) {
        std::ifstream in(args[1], std::ios::binary);
        if (!in) return probe::printImportError("The draft could not be read.");
        std::stringstream text;
        text << in.rdbuf();
        BatchHandoffDraft stored;
        try {
            stored = json::decode<BatchHandoffDraft>(json::parse(text.str()));
        } catch (const std::exception& e) {
            return probe::printImportError(e.what());
        }
        if (!model.saveBatchHandoffDraft(stored))
            return probe::printImportError(app.activeError().value_or("The draft was not saved."));
    }

    BatchHandoffState state;
    prepareOnAppear(state, model);
    const BatchEvaluation e = evaluate(state, model);
    json::Json out = json::Json::object();
    out["windows"] = json::encode(e.plan.windows);
    out["tooLarge"] = e.plan.tooLarge;
    out["skippedCount"] = e.plan.skippedCount;
    out["shortTailCount"] = e.plan.shortTailCount;
    out["preflight"] = json::encode(e.preflight);
    out["canGenerate"] = canGenerate(state, e);
    out["generateTitle"] = generateButtonTitle(state, e);
    if (state.draftStatus)
        out["status"] = *state.draftStatus;
    else
        out["status"] = nullptr;
    json::Json ids = json::Json::array();
    for (const auto& r : e.recordings) ids.push_back(r.id.text());
    out["recordingIds"] = ids;
    if (args.size() == 2) out["saved"] = saveDraft(state, e, model);
    std::cout << json::serialize(out, json::Style::compact) << "\n";
    return 0;
}

const probe::Registration registration("batch-plan", runBatchPlan, "batch-plan ROOT [DRAFT.json]");

}  // namespace
