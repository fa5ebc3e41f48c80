#pragma once

#include "base/Executor.h"

// The application's executor: main-thread jobs are posted to the Qt event loop of the
// application object, background jobs run on Qt's global thread pool, and a delayed main-thread
// job waits on a single-shot timer of the main thread. A job posted to the main thread after the
// event loop has stopped is dropped with the application object's queue.
class GuiThreadExecutor final : public nevo::Executor {
public:
    void postToMain(std::function<void()> job) override;
    void runInBackground(std::function<void()> job) override;
    void postToMainAfter(std::chrono::milliseconds delay, std::function<void()> job) override;
};
