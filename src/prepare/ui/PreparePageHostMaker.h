/*
 * Keeps shared ownership of the application model and the executor, and passes both to each page
 * it makes, so one maker can serve many recordings.
 */
#pragma once

// The window's maker of Prepare Signal pages over the application model's view for them.

#include <memory>

#include "base/Executor.h"
#include "prepare/PrepareSignalAppModel.h"
#include "workspace/ui/PreparePageMaker.h"

class PreparePageHostMaker final : public PreparePageMaker {
public:
    PreparePageHostMaker(std::shared_ptr<nevo::prepare::PrepareSignalAppModel> model,
                         std::shared_ptr<nevo::Executor> executor)
        : model_(std::move(model)), executor_(std::move(executor)) {}
    // Returns null when the model has no such recording; callers must check.
    QObject* makePage(const nevo::Uuid& recording, QObject* owner, PageOpener openPage = {},
                      CleanedRunOpener openCleaned = {}) override;

private:
    std::shared_ptr<nevo::prepare::PrepareSignalAppModel> model_;
    std::shared_ptr<nevo::Executor> executor_;
};
