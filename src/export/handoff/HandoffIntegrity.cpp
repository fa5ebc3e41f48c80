/*
 * Computes digests and sizes for the files of a handoff, and later checks a folder against those
 * records. Writing and verifying share the same hash and size functions, so an entry made here can
 * be compared directly with what verification reads. Verification works inwards from the folder:
 * decode both records, match each listed file with the disk, then match the manifest with the
 * list. The helpers throw on failure, and only the outermost verification call turns that into
 * false.
 */
#include "export/handoff/HandoffIntegrity.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "base/Files.h"
#include "base/Sha256.h"
#include "base/json/Json.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

const std::vector<std::string> kRequiredHandoffPaths = {
    "metadata/manifest.json", "metadata/signal-contract.json", "metadata/channels.tsv", "metadata/events.tsv",
    "signals/selected-window-long.csv"};

std::string sha256HexOfFile(const fs::path& file, const CancellationToken& cancel) {
    const files::ReadOnlyFile input(file);
    Sha256 digest;
    cancel.throwIfCancelled();
    // One buffer serves the whole file, so memory use does not grow with the file size.
    std::string block(kHashBlockBytes, '\0');
    std::int64_t offset = 0;
    for (;;) {
        // A read may return fewer bytes than asked for, so only the bytes received are hashed and
        // the offset advances by that number. Zero bytes means the end of the file.
        const std::size_t got = input.readAt(offset, std::span<char>(block.data(), block.size()));
        if (got == 0) break;
        digest.update(block.data(), got);
        offset += static_cast<std::int64_t>(got);
        cancel.throwIfCancelled();
    }
    return digest.finishHex();
}

std::int64_t fileByteCount(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) throw files::FileError("The file could not be read.", error.value());
    return static_cast<std::int64_t>(size);
}

// Compares texts only and does not touch the disk, so symbolic links are not resolved. With root
// "/out/h/", the file "/out/h/metadata/events.tsv" gives "metadata/events.tsv".
std::string relativeBundlePath(const fs::path& file, const fs::path& root) {
    const std::string filePath = file.lexically_normal().generic_string();
    std::string rootPath = root.lexically_normal().generic_string();
    while (rootPath.size() > 1 && rootPath.back() == '/') rootPath.pop_back();
    // The slash at the end of the prefix keeps a sibling from matching: "/out/h2/a.csv" does not
    // lie below "/out/h". Trailing slashes were removed from the root before, so exactly one is
    // added here.
    const std::string prefix = rootPath + "/";
    if (filePath.size() > prefix.size() && filePath.compare(0, prefix.size(), prefix) == 0)
        return filePath.substr(prefix.size());
    return file.filename().string();
}

// Digest and size are read in two separate steps, so the file must be completely written and
// closed before this is called.
ResearchHandoffChecksumEntry checksumEntry(const std::string& relative, const fs::path& root,
                                           const CancellationToken& cancel) {
    const fs::path file = root / relative;
    ResearchHandoffChecksumEntry entry;
    entry.path = relative;
    entry.sha256 = sha256HexOfFile(file, cancel);
    entry.byteCount = fileByteCount(file);
    return entry;
}

std::vector<ResearchHandoffChecksumEntry> sortedChecksumEntries(
    std::vector<ResearchHandoffChecksumEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ResearchHandoffChecksumEntry& a, const ResearchHandoffChecksumEntry& b) {
                         return a.path < b.path;
                     });
    return entries;
}

std::vector<std::string> handoffFilePaths(const std::vector<ResearchHandoffFile>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const ResearchHandoffFile& f : files) paths.push_back(f.path);
    return paths;
}

std::vector<std::pair<std::string, std::int64_t>> channelSampleCounts(
    const std::vector<SignalTrace>& traces) {
    std::vector<std::pair<std::string, std::int64_t>> pairs;
    for (const SignalTrace& t : traces)
        pairs.emplace_back(t.id(), static_cast<std::int64_t>(t.samples.size()));
    return pairs;
}

std::vector<std::pair<std::string, std::string>> channelUnits(const std::vector<SignalTrace>& traces) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const SignalTrace& t : traces) pairs.emplace_back(t.id(), t.unit);
    return pairs;
}

void copyItemReplacing(const fs::path& source, const fs::path& destination) {
    std::error_code error;
    // Looks at the link itself and not at its target, so a dangling symbolic link also counts as
    // present and is removed before the copy.
    if (fs::symlink_status(destination, error).type() != fs::file_type::not_found) {
        fs::remove_all(destination, error);
        if (error) throw files::FileError("The file could not be written.", error.value());
    }
    // Links inside the source are copied as links instead of being followed.
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error) files::makePrivate(destination);  // a copy takes its source's modes
    if (error) throw files::FileError("The file could not be written.", error.value());
}

namespace {

// Accepts a listed path only if it is relative, uses forward slashes and has no ".." component.
// Whether it really ends up inside the folder is tested later, once links are resolved.
bool safeListedPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        // Whole components are compared, so "a..b/c" passes while "a/../c" is refused.
        if (path.compare(begin, end - begin, "..") == 0 && end - begin == 2) return false;
        begin = end + 1;
    }
    return true;
}

// Returns false for a mismatch it detects itself, but reading, decoding and hashing may throw; the
// caller has to catch that.
bool verifyOrThrow(const fs::path& root, const CancellationToken& cancel) {
    std::error_code error;
    // The root is resolved first because the listed files are compared in resolved form; a root
    // reached through a link would otherwise match none of them.
    const fs::path resolvedRoot = fs::canonical(root, error);
    if (error) return false;
    const std::optional<std::string> indexBytes = files::readWholeFile(root / "metadata" / "checksums.json");
    const std::optional<std::string> manifestBytes =
        files::readWholeFile(root / "metadata" / "manifest.json");
    if (!indexBytes || !manifestBytes) return false;
    const auto index = json::decode<ResearchHandoffChecksumIndex>(json::parse(*indexBytes));
    const auto manifest = json::decode<ResearchHandoffManifest>(json::parse(*manifestBytes));
    if (index.algorithm != kResearchHandoffChecksumAlgorithm || index.files.empty() ||
        manifest.schemaVersion != kResearchHandoffSchemaVersion)
        return false;
    const std::string rootPrefix = resolvedRoot.generic_string() + "/";
    std::set<std::string> listed;
    for (const ResearchHandoffChecksumEntry& entry : index.files) {
        // The failed insert detects a path listed twice, which would make the comparison of the
        // two path sets below ambiguous.
        if (!safeListedPath(entry.path) || !listed.insert(entry.path).second) return false;
        // Resolving links before the prefix test means that a listed link pointing out of the
        // folder is refused although its text looks relative.
        const fs::path resolved = fs::weakly_canonical(resolvedRoot / entry.path, error);
        if (error || resolved.generic_string().compare(0, rootPrefix.size(), rootPrefix) != 0) return false;
        if (!fs::is_regular_file(resolved, error)) return false;
        // The size is compared first, so a file of the wrong length is refused without being read
        // through.
        if (fileByteCount(resolved) != entry.byteCount || sha256HexOfFile(resolved, cancel) != entry.sha256)
            return false;
    }
    for (const std::string& required : kRequiredHandoffPaths)
        if (!listed.contains(required)) return false;
    std::set<std::string> manifestPaths;
    for (const ResearchHandoffFile& f : manifest.files)
        if (!manifestPaths.insert(f.path).second) return false;
    // The manifest's own path is added because the index lists the manifest too. After that the
    // two sets must be equal, so a file known to only one of the records fails.
    manifestPaths.insert(std::string(kResearchHandoffManifestPath));
    if (manifestPaths != listed) return false;
    // The index entries already agree with the disk, so comparing the manifest with the index ties
    // its digests to the files as well, without hashing them again.
    for (const ResearchHandoffFile& f : manifest.files) {
        const auto match =
            std::find_if(index.files.begin(), index.files.end(),
                         [&](const ResearchHandoffChecksumEntry& e) { return e.path == f.path; });
        if (match == index.files.end() || match->sha256 != f.sha256 || match->byteCount != f.byteCount)
            return false;
    }
    return true;
}

}  // namespace

// Cancellation is caught along with every other exception and also gives false, so a caller that
// must tell a cancelled check from a failed one has to look at its token afterwards.
bool verifyHandoffIntegrity(const fs::path& root, const CancellationToken& cancel) {
    try {
        return verifyOrThrow(root, cancel);
    } catch (...) {
        return false;
    }
}

}  // namespace nevo::ResearchExportEngine
