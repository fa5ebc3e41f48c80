#pragma once

// What a generated Research Handoff folder holds, as the compact screens show it: its regular
// files (by their own names, subfolders included) with their sizes, the labels of the file groups
// found among the names, and the short day-and-time text of when a handoff was made. It only
// reads the file system; every problem gives fewer entries.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Timestamp.h"

namespace nevo::kit {

struct PhoneHandoffFile {
    std::string name;        // the last path component
    std::int64_t bytes = 0;  // 0 when the size cannot be read
    bool operator==(const PhoneHandoffFile&) const = default;
};

// Every regular file below `folder` (links and folders give no entry), in listing order; none for
// a folder that does not exist or cannot be read.
std::vector<PhoneHandoffFile> phoneHandoffFiles(const std::filesystem::path& folder);
// The labels of the groups present ("Signal CSV", "channels.tsv", ... "De-identified copy"), in
// their fixed order, each at most once.
std::vector<std::string> phoneHandoffLabels(const std::vector<std::string>& names);
// The sum of the files' bytes.
std::int64_t phoneHandoffBytes(const std::vector<PhoneHandoffFile>& files);
// "today 09:41", "yesterday 09:41", "Dec 2 09:41", in `timeZone` (an Olson id; empty for the
// user's) with `now` as today.
std::string phoneHandoffDayTimeText(Timestamp date, Timestamp now, const std::string& timeZone = {});

}  // namespace nevo::kit
