#pragma once

// What the wide export panels offer around a finished export: "Save As…" (a copy of the file or
// folder wherever the user picks, never over an existing item without the user's yes), Show in
// Folder (for a durable record only once its files match their checksums), the refusals of an
// export whose chosen data cannot be used, and the back action a workspace column hands to the
// panel it shows.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Cancellation.h"
#include "export/engine/ExportGenerationError.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::exportpanels {

namespace result_texts {
inline constexpr std::string_view saveAs = "Save As\u2026";
inline constexpr std::string_view saveAsSymbol = "square.and.arrow.down";
inline constexpr std::string_view saveAsIdentifier = "SaveExportedFileButton";
inline constexpr std::string_view showInFolder = "Show in Folder";
inline constexpr std::string_view showInFolderSymbol = "folder";
}  // namespace result_texts

// The outcome of one Save As copy.
struct SaveAsOutcome {
    enum class Kind {
        saved,              // the copy is at `destination`
        needsConfirmation,  // something is there already: nothing was written; ask, then copy again
        failed,             // nothing was written; `message` says why
    };
    Kind kind = Kind::failed;
    std::string message;

    bool operator==(const SaveAsOutcome&) const = default;
};

// Copies the exported file or folder to `destination`. An existing item there is replaced only
// with `replaceConfirmed`, and then only once the whole copy is ready beside it; a failed copy
// leaves no partial item behind.
SaveAsOutcome saveExportCopy(const std::filesystem::path& source, const std::filesystem::path& destination,
                             bool replaceConfirmed);

// Show in Folder of a saved export: `reveal` gets the verified location of the record's asset, or
// nothing when it is missing or changed (the model then marks it unavailable and says why).
void showSavedExportInFolder(ExportPanelAppModel& app, const LocalExportRecord& record,
                             const CancellationToken& cancel,
                             std::function<void(std::optional<std::filesystem::path>)> reveal);

// Show in Folder for one panel: the folder that holds a saved export's asset opens only once the
// store verified the asset's files; a missing or changed asset opens nothing and `refused` gets
// the model's sentence (the model marked the record unavailable). `open` says whether the desktop
// took the folder: when nothing opens it, `refused` gets that sentence instead. Only the latest request is
// answered: a later one, or the end of this object, cancels the check of an earlier one. GUI
// thread only.
class SavedExportReveal {
public:
    using Open = std::function<bool(const std::filesystem::path& folder)>;
    explicit SavedExportReveal(Open open);
    ~SavedExportReveal();
    SavedExportReveal(const SavedExportReveal&) = delete;
    SavedExportReveal& operator=(const SavedExportReveal&) = delete;

    void reveal(ExportPanelAppModel& app, const LocalExportRecord& record,
                std::function<void(const std::string& sentence)> refused);

private:
    Open open_;
    CancellationSource check_;
    std::shared_ptr<std::uint64_t> latest_ = std::make_shared<std::uint64_t>(0);
};

// The back action a workspace column hands to the page or panel it shows.
struct WorkspaceColumnBack {
    std::string title;  // the place it returns to
    std::function<void()> action;
};

}  // namespace nevo::exportpanels
