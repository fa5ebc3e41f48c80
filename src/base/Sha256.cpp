/*
 * Computes SHA-256 digests as lowercase hex with OpenSSL's EVP interface. A hasher takes any
 * number of updates and then one finishHex, which ends its use; the static helpers run that
 * sequence on a fresh hasher for a byte string or a file.
 */
#include "base/Sha256.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace nevo {

struct Sha256::State {
    EVP_MD_CTX* ctx = nullptr;
    bool finished = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    state_->ctx = EVP_MD_CTX_new();
    if (!state_->ctx || EVP_DigestInit_ex(state_->ctx, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 could not be started.");
    }
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(state_->ctx);
}

void Sha256::update(const void* data, std::size_t size) {
    if (state_->finished) throw std::logic_error("SHA-256 updated after it was finished");
    // Empty input skips the OpenSSL call and leaves the digest unchanged.
    if (size > 0 && EVP_DigestUpdate(state_->ctx, data, size) != 1) {
        throw std::runtime_error("SHA-256 could not be computed.");
    }
}

std::string Sha256::finishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The flag is tested first, so a second call throws without touching the finalized context.
    if (state_->finished || EVP_DigestFinal_ex(state_->ctx, digest, &length) != 1) {
        throw std::runtime_error("SHA-256 could not be computed.");
    }
    state_->finished = true;
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF becomes "af", and the 32 digest bytes give 64 characters.
        out.push_back(digits[digest[i] >> 4]);
        out.push_back(digits[digest[i] & 0x0F]);
    }
    return out;
}

std::string Sha256::hex(std::string_view bytes) {
    Sha256 h;
    h.update(bytes);
    return h.finishHex();
}

std::string Sha256::fileHex(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("The file could not be read.");
    Sha256 h;
    // Reading 1 MiB at a time keeps memory use the same for a file of any size.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            ::close(fd);
            throw std::runtime_error("The file could not be read.");
        }
        if (n == 0) break;
        // A read may return less than the buffer holds, so just the n bytes received are hashed.
        h.update(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return h.finishHex();
}

}  // namespace nevo
