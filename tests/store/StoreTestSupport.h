/*
 * Gives the store tests raw access to files and folders, plus a recording to save. Tests plant
 * documents byte for byte, run a store over them, then compare the bytes and file names left
 * behind, without going through the store's own decoding.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "model/recording/Recording.h"

namespace nevo::store::testing {

inline std::string bytesOf(const std::filesystem::path& path) {
    // A missing file gives a marker text, so a comparison fails with a readable message.
    return files::readWholeFile(path).value_or("<missing>");
}

inline void put(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    files::writeAtomically(path, bytes);
}

// File names in a folder, sorted; none when the folder is missing.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A small stored recording.
inline Recording sampleRecording(const std::string& name) {
    Recording r;
    // A new id on each call keeps two samples of the same name distinct, and the path below
    // follows it.
    r.id = Uuid::random();
    r.storageSchemaVersion = 2;
    r.displayName = name;
    r.anonymizedRecordingId = "ANON-" + name;
    r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
    r.durationSeconds = 12.5;
    r.channelCount = 2;
    r.importedAt = Timestamp::fromUnixSeconds(1700000000);
    return r;
}

}  // namespace nevo::store::testing
