#include "guide/figures/UserGuideSamples.h"

namespace nevo::guide::figures {

std::string UserGuideSamples::componentLine() const {
    return std::to_string(decomposition.unmixing.size()) + " components from " +
           std::to_string(decomposition.channelIndexes.size()) + " channels";
}

UserGuideSamples buildUserGuideSamples(const std::function<Uuid()>& newID) {
    (void)newID;
    return {};
}

UserGuideSamples buildUserGuideSamples() {
    return buildUserGuideSamples([] { return Uuid::random(); });
}

}  // namespace nevo::guide::figures
