#include "base/Files.h"

#include "base/Uuid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace nevo::files {

namespace fs = std::filesystem;

namespace {

void writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("The file could not be written.");
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void writeAtomically(const fs::path& target,
                     const std::function<void(const std::function<void(std::string_view)>&)>& produce) {
    const fs::path folder = target.parent_path();
    const fs::path temp = folder / ("." + target.filename().string() + ".tmp-" + Uuid::random().text());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError("The file could not be written.");
    try {
        produce([fd](std::string_view chunk) { writeAll(fd, chunk); });
        if (::fsync(fd) != 0) throw FileError("The file could not be written.");
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw FileError("The file could not be written.");
    }
    syncFolder(folder);
}

void writeAtomically(const fs::path& target, std::string_view bytes) {
    writeAtomically(target, [bytes](const std::function<void(std::string_view)>& write) { write(bytes); });
}

std::optional<std::string> readWholeFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool isConfinedRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

static bool isInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // trailing separator of the root
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

std::optional<fs::path> resolveConfined(const fs::path& root, std::string_view relative) {
    if (!isConfinedRelativePath(relative)) return std::nullopt;
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    const fs::path resolved = fs::weakly_canonical(realRoot / fs::path(std::string(relative)), ec);
    if (ec) return std::nullopt;
    if (resolved == realRoot || !isInside(realRoot, resolved)) return std::nullopt;
    return resolved;
}

fs::path privateTempRoot() {
    static std::mutex mutex;
    static fs::path root;
    std::lock_guard lock(mutex);
    if (!root.empty() && fs::is_directory(root)) return root;

    const char* env = std::getenv("TMPDIR");
    const fs::path base = env && *env ? fs::path(env) : fs::path("/tmp");
    const fs::path wanted = base / ("eeg-nevoscan-" + std::to_string(::getuid()));
    ::mkdir(wanted.c_str(), 0700);
    struct stat st {};
    // Use the per-user folder only when it is a real folder of ours that nobody else can enter;
    // otherwise (a squatted name, a symbolic link) make a fresh private one.
    if (::lstat(wanted.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 0077) == 0) {
        root = wanted;
        return root;
    }
    std::string pattern = (base / "eeg-nevoscan-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw FileError("A private temporary folder could not be made.");
    root = pattern;
    return root;
}

fs::path makePrivateTempDirectory(std::string_view prefix) {
    std::string pattern = (privateTempRoot() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw FileError("A private temporary folder could not be made.");
    return pattern;
}

ScopedTempDirectory::~ScopedTempDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace nevo::files
