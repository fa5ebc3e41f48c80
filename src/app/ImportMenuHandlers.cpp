#include "app/ImportMenuHandlers.h"

namespace nevo::app::ImportMenuHandlers {

std::function<void()>& workspace() {
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& root() {
    static std::function<void()> handler;
    return handler;
}

bool runImport() {
    // Copies: a handler may replace itself while it runs.
    if (const auto handler = workspace()) {
        handler();
        return true;
    }
    if (const auto handler = root()) {
        handler();
        return true;
    }
    return false;
}

}  // namespace nevo::app::ImportMenuHandlers
