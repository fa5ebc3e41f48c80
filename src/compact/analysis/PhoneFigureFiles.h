#pragma once

// Where the compact layout writes files that exist only to be shared: each share gets a folder
// of its own, <temporary folder>/PhoneFigures/<new UUID>/<stem>/, so no earlier file is ever
// overwritten, and the file names come from a text through `fileStem`. The temporary folder is
// the private shared one of "PhoneFigures", emptied when the application starts.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "kit/DesktopOpenTexts.h"

namespace nevo::compact::figure_files {

inline constexpr std::string_view kFolderName = "PhoneFigures";
// A page written for printing that no application of this computer would open.
inline constexpr std::string_view kPrintNotOpened = nevo::kit::pageNotPrinted;
// A stem never takes more bytes than this (cut at a character boundary).
inline constexpr std::size_t kLongestStem = 120;

// Letters, marks and digits of any script stay (the micro sign and superscript digits too);
// every other character becomes "-", runs of "-" become one, and no "-" leads or trails. At most
// 120 bytes, cut where a character ends (and again without a trailing "-"). A text without
// letters or digits gives the empty stem.
std::string fileStem(std::string_view text);

// A new, empty folder <root>/<new UUID>/<name>/ (the root is the shared "PhoneFigures" folder
// unless given). The name must be a stem: not empty, at most 120 bytes, without "/", "\" or a
// ".." part; another name is refused with a FileError before anything is made, and so is a folder
// that cannot be made.
std::filesystem::path folder(std::string_view name);
std::filesystem::path folder(std::string_view name, const std::filesystem::path& root);

}  // namespace nevo::compact::figure_files
