/*
 * Builds the names and places of exported files and provides the copy, move and text-screening
 * steps that export writers share. A name joins a cleaned label, a kind word, a UTC time stamp and
 * a random UUID under temporaryDirectory(). File names come back as paths with nothing created,
 * while the folder functions create their folder before returning it. Labels and stamps go through
 * the same cleaning routine, which keeps path separators out of them; the kind and extension are
 * inserted as given, so callers pass plain words.
 */
#include "export/engine/ResearchExportEngine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

#include "analysis/AnalysisDataSources.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Uuid.h"
#include "model/edf/IdentifyingText.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Runs of characters outside the allowed set become one "-"; "-" is trimmed; empty gives the
// fallback word. Works on bytes: every byte of a multi-byte UTF-8 character is outside the set.
std::string cleaned(std::string_view text, bool keepDots) {
    // With dots kept, "Dr. A/b" becomes "Dr.-A-b"; without them it becomes "Dr-A-b", since the dot
    // and the space form one run. A "-" in the input is an allowed character and ends a run, so "a
    // - b" becomes "a---b".
    std::string out;
    bool inRun = false;
    for (const char c : text) {
        const bool allowed = isAsciiAlnum(c) || c == '_' || c == '-' || (keepDots && c == '.');
        if (allowed) {
            out.push_back(c);
            inRun = false;
        } else if (!inRun) {
            out.push_back('-');
            inRun = true;
        }
    }
    const std::size_t first = out.find_first_not_of('-');
    // Covers empty text as well as text with no allowed character but "-"; it must come before the
    // substr below, which needs a valid first position.
    if (first == std::string::npos) return std::string(fileNameFallback);
    const std::size_t last = out.find_last_not_of('-');
    out = out.substr(first, last - first + 1);
    // "." and ".." name the folder itself or its parent: never a component of ours.
    if (out.find_first_not_of('.') == std::string::npos) return std::string(fileNameFallback);
    return out;
}

// A folder of ours, 0700, created with its missing parents.
void makePrivateFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) return;
    // errno is saved at once because the is_directory check can overwrite it. A folder that
    // already exists is accepted with the modes it has; another kind of file at that path is an
    // error.
    const int error = errno;
    if (error == EEXIST && fs::is_directory(folder)) return;
    throw files::FileError("The folder could not be created.", error);
}

}  // namespace

fs::path temporaryDirectory() {
    return files::sharedTempFolder("exports");
}

std::string sanitizedFileComponent(std::string_view text) {
    return cleaned(text, true);
}

std::string fileLabel(const Recording& recording) {
    return cleaned(recordingAnalysisLabel(recording), false);
}

std::string folderLabel(const Recording& recording) {
    return sanitizedFileComponent(recording.anonymizedRecordingId.empty() ? recording.id.text()
                                                                          : recording.anonymizedRecordingId);
}

std::string fileTimeStamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
    std::int64_t seconds = ms / 1000;
    std::int64_t millis = ms % 1000;
    // Division truncates toward zero, so times before 1970 leave negative remainders that must
    // borrow from the next unit. For -1 ms, millis becomes 999 and seconds -1; below, rest becomes
    // 86399 and days -1, which gives 1969-12-31T23-59-59.999Z.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    civilFromDays(days, y, m, d);
    auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + numbers::integer(v); };
    std::string year = numbers::integer(y);
    while (year.size() < 4) year.insert(year.begin(), '0');
    std::string millisText = numbers::integer(millis);
    while (millisText.size() < 3) millisText.insert(millisText.begin(), '0');
    const std::string iso = year + "-" + two(m) + "-" + two(d) + "T" + two(rest / 3600) + ":" +
                            two(rest / 60 % 60) + ":" + two(rest % 60) + "." + millisText + "Z";
    // Only the colons change here: digits, letters, "-" and the dot before the milliseconds are
    // allowed characters.
    std::string stamp = sanitizedFileComponent(iso);
    return stamp;
}

fs::path exportFileURL(const Recording& recording, std::string_view kind, std::string_view extension) {
    std::string name = fileLabel(recording);
    name += "-";
    name += kind;
    name += "-" + fileTimeStamp(std::chrono::system_clock::now()) + "-" + Uuid::random().text() + ".";
    name += extension;
    return temporaryDirectory() / name;
}

// Unlike exportFileURL, this labels with folderLabel, so dots in the recording's id survive.
fs::path exportFolderURL(const Recording& recording, std::string_view kind) {
    std::string name = folderLabel(recording);
    name += "-";
    name += kind;
    name += "-" + fileTimeStamp(std::chrono::system_clock::now()) + "-" + Uuid::random().text();
    const fs::path folder = temporaryDirectory() / name;
    makePrivateFolder(folder);
    return folder;
}

fs::path makeBatchFolder(std::string_view kind) {
    const fs::path folder = temporaryDirectory() /
                            ("DUVEvozezur-" + std::string(kind) + "-" +
                             fileTimeStamp(std::chrono::system_clock::now()) + "-" + Uuid::random().text());
    files::createPrivateFolders(folder);
    return folder;
}

fs::path copyReplacingItem(const fs::path& source, const fs::path& folder, std::string_view name) {
    const fs::path destination = folder / std::string(name);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as present, and
    // remove_all deletes the link rather than its target. The source must not be the destination
    // itself, as it would be removed before the copy.
    if (fs::exists(fs::symlink_status(destination, ec))) {
        fs::remove_all(destination, ec);
        if (ec) throw files::FileError("The file could not be written.", ec.value());
    }
    fs::copy(source, destination, fs::copy_options::recursive, ec);
    if (ec) throw files::FileError("The file could not be written.", ec.value());
    files::makePrivate(destination);  // a copy takes its source's modes
    return destination;
}

fs::path moveReplacingItem(const fs::path& source, const fs::path& folder, std::string_view name) {
    const fs::path destination = folder / std::string(name);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(destination, ec))) {
        fs::remove_all(destination, ec);
        if (ec) throw files::FileError("The file could not be written.", ec.value());
    }
    // A rename fails, for example, between two file systems; the copy then takes over and throws
    // if it fails too, leaving the source in place. Once the copy exists, a failure to delete the
    // source is ignored, because the result is already complete.
    fs::rename(source, destination, ec);
    if (!ec) return destination;
    copyReplacingItem(source, folder, name);
    fs::remove_all(source, ec);
    return destination;
}

void removeTemporaryExports() noexcept {
    files::emptySharedTempFolder("exports");
}

std::string screenedUserText(const std::string& text) {
    // The test sees a copy with its whitespace collapsed, so line breaks or repeated spaces do not
    // hide a pattern. Text that passes is returned with its original spacing.
    return looksIdentifying(collapsedWhitespace(text)) ? std::string("[redacted]") : text;
}

std::vector<PowerSpectrumFrequencyBand> uniquedBands(const std::vector<PowerSpectrumFrequencyBand>& bands) {
    std::vector<PowerSpectrumFrequencyBand> out;
    for (const PowerSpectrumFrequencyBand band : bands)
        if (std::find(out.begin(), out.end(), band) == out.end()) out.push_back(band);
    return out;
}

}  // namespace nevo::ResearchExportEngine
