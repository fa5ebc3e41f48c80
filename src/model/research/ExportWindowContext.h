#pragma once

// The viewer window that an export or a handoff starts from.

#include <vector>

#include "model/trace/SignalTrace.h"

namespace nevo {

struct ExportWindowContext {
    double startTime = 0;  // s
    double duration = 0;   // s
    std::vector<SignalTrace> traces;
};

}  // namespace nevo
