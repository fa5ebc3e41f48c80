#pragma once

// Export This View's run: one export of the viewer's window at a time, made off the main thread
// with a stop token. The file stays where the writer put it (the engine's temporary folder) and
// nothing is recorded. Closing the panel stops the run: a file that still arrives is deleted and
// never offered, and no failure is shown. A file made while the panel is open is handed to the
// share step, which owns it from then on.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "compact/viewer/PhoneViewerRecords.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/research/ExportWindowContext.h"

namespace nevo::compact {

class PhoneViewExport : public std::enable_shared_from_this<PhoneViewExport> {
public:
    // The writer, on the background side; throws on failure.
    using Maker = std::function<ResearchExportArtifact(exportpanels::ViewerQuickExport, const Recording&,
                                                       const ExportWindowContext&, const CancellationToken&)>;
    struct Hooks {
        std::function<void(const ResearchExportArtifact&)> share;  // a file made while open
        std::function<void(std::string_view)> failed;              // the one failure message
        std::function<void()> changed;                             // the working word changed
    };
    // `maker` empty: the engine's own quick export writer.
    static std::shared_ptr<PhoneViewExport> make(std::shared_ptr<Executor> executor, Maker maker,
                                                 Hooks hooks);
    ~PhoneViewExport();

    // Ignored while one runs or without traces; true when it started.
    bool start(exportpanels::ViewerQuickExport kind, const Recording& recording,
               const ExportWindowContext& window);
    // The panel closed: the run is stopped and its end is silent.
    void panelClosed();
    void panelOpened() { flight_.panelOpened(); }
    const PhoneExportFlight& flight() const { return flight_; }

private:
    PhoneViewExport(std::shared_ptr<Executor> executor, Maker maker, Hooks hooks);
    void ended(TaskOutcome<ResearchExportArtifact> outcome);

    std::shared_ptr<Executor> executor_;
    Maker maker_;
    Hooks hooks_;
    PhoneExportFlight flight_;
    std::unique_ptr<BackgroundTask> task_;
};

// Removes an export file that is never offered (a file, or a folder with everything in it).
void removeUnofferedExport(const std::filesystem::path& file);

}  // namespace nevo::compact
