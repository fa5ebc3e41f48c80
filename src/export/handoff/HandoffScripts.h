#pragma once

// The fixed script texts of a Research Handoff (scripts/load_mne.py, scripts/load_eeglab.m,
// scripts/requirements.txt) and of a batch folder (scripts/load_all_mne.py,
// scripts/verify_checksums.py). They are compiled in and written byte for byte: no label, id,
// name or path is ever put into them; outside text reaches them only as the data files they read.

#include <filesystem>
#include <string>
#include <string_view>

namespace nevo::handoff {

extern const std::string_view kMneLoaderScript;
extern const std::string_view kEeglabLoaderScript;
// "mne" and "numpy", each ended by a line feed.
extern const std::string_view kPythonRequirementsText;
extern const std::string_view kVerifyChecksumsScript;

// The MNE loader up to the line that opens its main block, followed by the batch main block that
// verifies batch-checksums.json and loads every generated child.
std::string batchMneLoaderScript();

}  // namespace nevo::handoff

namespace nevo::ResearchExportEngine {

// scripts/load_all_mne.py, scripts/verify_checksums.py and scripts/requirements.txt of a batch
// folder, each written atomically. Throw files::FileError.
void writeBatchMNELoader(const std::filesystem::path& target);
void writeBatchVerifier(const std::filesystem::path& target);
void writeBatchRequirements(const std::filesystem::path& target);

}  // namespace nevo::ResearchExportEngine
