#include "model/preprocessing/PreprocessingSettingsRecords.h"

namespace nevo {}  // namespace nevo
