/*
 * Looks the recording up before building anything, returns null for an unknown id, and otherwise
 * makes a new page model with the standard engines, given `owner` and both openers.
 */
#include "prepare/ui/PreparePageHostMaker.h"

#include "prepare/ui/PrepareSignalPageModel.h"

QObject* PreparePageHostMaker::makePage(const nevo::Uuid& recording, QObject* owner, PageOpener openPage,
                                        CleanedRunOpener openCleaned) {
    const nevo::Recording* found = model_->recording(recording);
    if (!found) return nullptr;
    return new PrepareSignalPageModel(*found, model_, executor_, owner,
                                      nevo::prepare::PrepareSignalEngines::standard(), std::move(openPage),
                                      std::move(openCleaned));
}
