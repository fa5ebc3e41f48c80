/*
 * Feeds a QML recording table and decides what a picked row leads to. Inputs arrive through the
 * setters; each real change emits inputsChanged, so QML reads the page texts again, and a change
 * that affects the rows also runs the reload step. That step takes the recordings from the
 * workspace's library, or keeps a list handed in directly, and turns them into display rows. A
 * library subscription repeats it when the recordings change. Opening a row looks its id up in the
 * same stored list, then either asks the workspace for a page or tells the caller to push one.
 */
#include "exportpanels/ui/AnalysisRecordingPickerModel.h"

#include <QVariantMap>

#include "exportpanels/AnalysisRecordingPickers.h"
#include "kit/ui/QtConversions.h"
#include "workspace/WorkspaceLibrary.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ep = nevo::exportpanels;
using nevo::qt::text;

namespace {

// An empty title means no module was chosen, so it gives nullopt without being parsed.
std::optional<ep::ResearchAnalysisModule> moduleOf(const QString& title) {
    if (title.isEmpty()) return std::nullopt;
    return nevo::enums::parse<ep::ResearchAnalysisModule>(nevo::qt::stdText(title));
}

}  // namespace

AnalysisRecordingPickerModel::AnalysisRecordingPickerModel(QObject* parent)
    : QObject(parent),
      rows_(new RecordList<AnalysisPickerRow>(
          {{"id", [](const AnalysisPickerRow& r) { return QVariant(r.id); }},
           {"title", [](const AnalysisPickerRow& r) { return QVariant(r.title); }},
           {"anonymisedID", [](const AnalysisPickerRow& r) { return QVariant(r.anonymisedID); }},
           {"detail", [](const AnalysisPickerRow& r) { return QVariant(r.detail); }},
           {"duration", [](const AnalysisPickerRow& r) { return QVariant(r.duration); }},
           {"channels", [](const AnalysisPickerRow& r) { return QVariant(r.channels); }},
           {"identifier", [](const AnalysisPickerRow& r) { return QVariant(r.identifier); }},
           {"isLast", [](const AnalysisPickerRow& r) { return QVariant(r.isLast); }}},
          [](const AnalysisPickerRow& r) { return r.id; }, this)) {}

AnalysisRecordingPickerModel::~AnalysisRecordingPickerModel() = default;

// Held in a QPointer, so this turns null once the window model is destroyed; the other methods
// test it before use.
WorkspaceWindowModel* AnalysisRecordingPickerModel::workspace() const {
    return workspace_;
}

// From here on reload() keeps this list: the flag is not reset, so a workspace set later does not
// replace these recordings.
void AnalysisRecordingPickerModel::setRecordings(std::vector<nevo::Recording> recordings) {
    ownRecordings_ = true;
    recordings_ = std::move(recordings);
    reload();
}

void AnalysisRecordingPickerModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    // Let go first, so that a null workspace, or one without a library, does not leave the model
    // holding the previous library's subscription.
    librarySubscription_ = {};
    if (workspace_ && workspace_->context().library)
        librarySubscription_ =
            workspace_->context().library->subscribe([this](nevo::workspace::WorkspaceLibraryChange what) {
                if (what == nevo::workspace::WorkspaceLibraryChange::recordings) reload();
            });
    emit inputsChanged();
    reload();
}

// The rows are rebuilt too, because their identifier prefix depends on the picker.
void AnalysisRecordingPickerModel::setPicker(const QString& picker) {
    if (picker_ == picker) return;
    picker_ = picker;
    emit inputsChanged();
    reload();
}

// No reload here: the rows depend on the recordings and the picker's prefix, not on the module.
void AnalysisRecordingPickerModel::setModule(const QString& module) {
    if (module_ == module) return;
    module_ = module;
    emit inputsChanged();
}

void AnalysisRecordingPickerModel::reload() {
    // Without a workspace or library the list becomes empty, which clears rows left from an
    // earlier one.
    if (!ownRecordings_)
        recordings_ = workspace_ && workspace_->context().library
                          ? workspace_->context().library->recordings()
                          : std::vector<nevo::Recording>{};
    // Any picker value other than "handoff" counts as the analysis picker.
    const std::string prefix =
        ep::recordingPickerPage(picker_ == QLatin1String("handoff") ? ep::RecordingPicker::researchHandoff
                                                                    : ep::RecordingPicker::analysis)
            .rowPrefix;
    std::vector<AnalysisPickerRow> rows;
    for (const ep::RecordingPickerRow& row : ep::recordingPickerRows(recordings_, prefix))
        rows.push_back({nevo::qt::idText(row.id), text(row.title), text(row.anonymisedID), text(row.detail),
                        text(row.duration), text(row.channels), text(row.identifier), row.isLast});
    rows_->setRows(rows);
}

namespace {

// The module matters only to the analysis page; a handoff picker ignores one that is still set.
ep::RecordingPickerPage pageOf(const QString& picker, const QString& module) {
    if (picker == QLatin1String("handoff"))
        return ep::recordingPickerPage(ep::RecordingPicker::researchHandoff);
    return ep::recordingPickerPage(ep::RecordingPicker::analysis, moduleOf(module));
}

}  // namespace

QString AnalysisRecordingPickerModel::title() const {
    return text(pageOf(picker_, module_).title);
}
QString AnalysisRecordingPickerModel::info() const {
    return text(pageOf(picker_, module_).info);
}
QString AnalysisRecordingPickerModel::backTitle() const {
    return text(pageOf(picker_, module_).backTitle);
}
QString AnalysisRecordingPickerModel::identifier() const {
    return text(pageOf(picker_, module_).identifier);
}
QString AnalysisRecordingPickerModel::emptyTitle() const {
    return text(ep::texts::noImportedRecordings);
}
QString AnalysisRecordingPickerModel::emptySymbol() const {
    return text(ep::texts::noImportedRecordingsSymbol);
}
QString AnalysisRecordingPickerModel::emptyDetail() const {
    return text(ep::texts::importInLibrary);
}

bool AnalysisRecordingPickerModel::isWide(double width) const {
    return ep::isWideRecordingTable(width);
}

QVariantList AnalysisRecordingPickerModel::columns(bool wide) const {
    QVariantList out;
    for (const ep::RecordingTableColumn& column : ep::recordingTableColumns(wide))
        out.append(QVariantMap{{"title", text(column.title)},
                               {"width", column.width ? QVariant(*column.width) : QVariant()}});
    return out;
}

// The pointer leads into recordings_, so it holds only until the next reload() or setRecordings().
// An id that does not parse and an id not in the list both give null.
const nevo::Recording* AnalysisRecordingPickerModel::recording(const QString& id) const {
    const auto parsed = nevo::qt::uuid(id);
    if (!parsed) return nullptr;
    for (const nevo::Recording& r : recordings_)
        if (r.id == *parsed) return &r;
    return nullptr;
}

QString AnalysisRecordingPickerModel::open(const QString& recordingId) {
    const nevo::Recording* picked = recording(recordingId);
    if (!picked) return {};
    // Decided before the module is looked at: with "handoff" and a module both set, the row still
    // opens the handoff page.
    if (picker_ == QLatin1String("handoff")) {
        if (!workspace_) return QStringLiteral("push");
        workspace_->openPage(ep::pickedHandoffRequest(*picked));
        return QStringLiteral("opened");
    }
    const auto module = moduleOf(module_);
    if (module && workspace_) {
        workspace_->openPage(ep::pickedModuleRequest(*picked, *module));
        return QStringLiteral("opened");
    }
    return QStringLiteral("push");
}

#include "moc_AnalysisRecordingPickerModel.cpp"
