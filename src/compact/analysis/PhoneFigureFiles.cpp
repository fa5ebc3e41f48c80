/*
 * Turns free text into a file-name stem and makes a fresh folder for a file to be shared. The stem
 * is built in one pass over the UTF-8 text, while the folder functions check the name they are
 * given themselves and report failure by throwing a FileError.
 */
#include "compact/analysis/PhoneFigureFiles.h"

#include <system_error>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "base/Files.h"
#include "base/Uuid.h"

namespace nevo::compact::figure_files {

namespace {

// ICU gives a negative code point for malformed UTF-8, which therefore counts as a separator.
bool isStemCharacter(UChar32 c) {
    if (c < 0) return false;
    const std::int32_t mask = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    return (U_GET_GC_MASK(c) & mask) != 0;
}

std::string withoutTrailingHyphen(std::string text) {
    while (!text.empty() && text.back() == '-') text.pop_back();
    return text;
}

}  // namespace

// A hyphen is only remembered at a separator and written with the next kept character, so none can
// lead or trail: " Alpha / Beta (1)" gives "Alpha-Beta-1". At 119 bytes, a pending hyphen and a
// one-byte letter would make 121, so the stem ends there.
std::string fileStem(std::string_view text) {
    std::string out;
    bool pendingHyphen = false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t begin = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (!isStemCharacter(c)) {
            pendingHyphen = !out.empty();
            continue;
        }
        const std::size_t characterBytes = static_cast<std::size_t>(i - begin);
        const std::size_t needed = characterBytes + (pendingHyphen ? 1 : 0);
        if (out.size() + needed > kLongestStem) break;
        if (pendingHyphen) out += '-';
        pendingHyphen = false;
        out.append(text.substr(static_cast<std::size_t>(begin), characterBytes));
    }
    return withoutTrailingHyphen(std::move(out));
}

std::filesystem::path folder(std::string_view name) {
    return folder(name, files::sharedTempFolder(kFolderName));
}

std::filesystem::path folder(std::string_view name, const std::filesystem::path& root) {
    const bool hasSeparator =
        name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos;
    // The search for ".." covers the whole name, so "a..b" is refused as well.
    if (name.empty() || name.size() > kLongestStem || hasSeparator || name == "." ||
        name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos)
        throw files::FileError("The file name is not valid.");
    const std::filesystem::path made =
        root / Uuid::random().text() / std::filesystem::path(std::string(name));
    std::error_code error;
    std::filesystem::create_directories(made, error);
    if (error || !std::filesystem::is_directory(made))
        throw files::FileError("The folder could not be created.", error.value());
    return made;
}

}  // namespace nevo::compact::figure_files
