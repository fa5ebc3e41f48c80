#pragma once

// The share services of the compact sheets over an export panel's application view: a record is
// verified by the application (its checksum check runs off the GUI thread), then copied into a
// share folder under the compact layout's "PhoneShare" temporary folder on the executor.

#include <memory>

#include "base/Executor.h"
#include "compact/sheets/PhoneExportShares.h"
#include "exportpanels/ExportPanelAppModel.h"

namespace nevo::compact {

PhoneShareServices phoneSheetShareServices(std::shared_ptr<exportpanels::ExportPanelAppModel> app,
                                           std::shared_ptr<Executor> executor);

}  // namespace nevo::compact
