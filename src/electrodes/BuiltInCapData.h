#pragma once

// The position files of the built-in caps (data/electrodes), compiled into the program when it is
// configured. The file by its name, or none.

#include <optional>
#include <string_view>

namespace nevo {

std::optional<std::string_view> builtInCapResource(std::string_view fileName);

}  // namespace nevo
