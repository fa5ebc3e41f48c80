/*
 * Builds the sample data once per process and shares it through a future. prepare() and samples()
 * use the same once_flag, so whichever comes first starts the build.
 */
#include "guide/ui/figures/UserGuideSampleStore.h"

#include <future>
#include <mutex>

#include "kit/ui/GuiThreadExecutor.h"

namespace {

using nevo::guide::figures::UserGuideSamples;

struct Build {
    std::once_flag started;
    std::promise<UserGuideSamples> promise;
    // Declared after promise, because its initializer uses it.
    std::shared_future<UserGuideSamples> value = promise.get_future().share();
};

Build& build() {
    static Build instance;
    return instance;
}

void run(Build& b) {
    try {
        b.promise.set_value(nevo::guide::figures::buildUserGuideSamples());
    } catch (...) {
        // Stored so that get() rethrows it to each caller instead of leaving them waiting.
        b.promise.set_exception(std::current_exception());
    }
}

}  // namespace

void UserGuideSampleStore::prepare(const std::shared_ptr<nevo::Executor>& executor) {
    Build& b = build();
    std::call_once(b.started, [&] {
        const std::shared_ptr<nevo::Executor> where =
            executor ? executor : std::make_shared<GuiThreadExecutor>();
        where->runInBackground([&b] { run(b); });
    });
}

const UserGuideSamples& UserGuideSampleStore::samples() {
    Build& b = build();
    std::call_once(b.started, [&] { run(b); });
    return b.value.get();
}
