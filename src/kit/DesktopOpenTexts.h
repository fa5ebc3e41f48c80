#pragma once

// What the application says when it hands a file or a folder to the desktop and nothing there
// takes it: a printed page goes to the application that opens PDF files, Show in Folder to the
// file manager. Both layouts show these on screen instead of staying silent.

#include <string_view>

namespace nevo::kit {

inline constexpr std::string_view pageNotPrinted =
    "The page could not be printed: no application on this computer opens PDF files.";
inline constexpr std::string_view folderNotShown =
    "The folder could not be shown: no file manager is set up on this computer.";

}  // namespace nevo::kit
