#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace nevo {

// Streamed SHA-256 (OpenSSL EVP). Digests are written as 64 lower-case hexadecimal characters.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* data, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    std::string finishHex();  // the object can't be updated afterwards

    static std::string hex(std::string_view bytes);
    // Reads the file in chunks; throws std::runtime_error when it can't be read.
    static std::string fileHex(const std::filesystem::path& path);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace nevo
