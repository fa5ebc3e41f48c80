// The maker's links as this build was configured (empty when the build gives none).
#include "settings/LegalDocuments.h"

#ifndef NEVOSCAN_MAKER_WEBSITE
#define NEVOSCAN_MAKER_WEBSITE ""
#endif
#ifndef NEVOSCAN_SUPPORT_ADDRESS
#define NEVOSCAN_SUPPORT_ADDRESS ""
#endif

namespace nevo::legal {

const LegalLinks& buildLegalLinks() {
    static const LegalLinks links{NEVOSCAN_MAKER_WEBSITE, NEVOSCAN_SUPPORT_ADDRESS};
    return links;
}

}  // namespace nevo::legal
