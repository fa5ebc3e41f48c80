#pragma once

// The guide's sample data for the figures, built once per process off the GUI thread and then
// kept unchanged: the guide page calls prepare() when it opens, the pictures read samples().

#include <memory>

#include "base/Executor.h"
#include "guide/figures/UserGuideSamples.h"

class UserGuideSampleStore {
public:
    // Starts the build on the executor's background side (the application's thread pool when none
    // is given). Only the first call starts it; later calls do nothing.
    static void prepare(const std::shared_ptr<nevo::Executor>& executor = nullptr);
    // The built data; waits for a build still running, and builds on the calling thread when
    // prepare() was never called. The same object for the life of the process.
    static const nevo::guide::figures::UserGuideSamples& samples();
};
