#pragma once

// The guide's content files as the build embeds them: one JSON text per record list, named
// "<Type>.<list>.json" (a list may be split into "<Type>.<list>-<part>.json" files whose names sort
// in list order), and "shared-sections.json" with the sections several entries hold.

#include <span>
#include <string_view>

namespace nevo::guide {

struct ContentFile {
    std::string_view name;  // "UserGuideTopic.reliability.json"
    std::string_view text;
};

// The files of src/guide/content, in file-name order (generated when the build is configured).
std::span<const ContentFile> shippedContentFiles();

}  // namespace nevo::guide
