// Our JSON reader against the library's parser on the same bytes: both accept or both refuse, and
// what both accept is the same value, number kinds included (compared through the library's
// compact text). The library's value is brought to canonical form (NFC) as the reader's is. With
// the first byte 1 modulo 16, the input stands twice in a list padded past the size from which large
// documents are read in parts, and once beside that list, so the split reading is compared too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/json/Json.h"

namespace {

using nevo::json::Json;

void canonicalise(Json& document) {
    std::vector<Json*> pending{&document};
    while (!pending.empty()) {
        Json& value = *pending.back();
        pending.pop_back();
        if (value.is_string()) {
            auto& s = value.get_ref<std::string&>();
            s = nevo::text::nfc(s);
        } else if (value.is_array()) {
            for (Json& element : value) pending.push_back(&element);
        } else if (value.is_object()) {
            Json rebuilt = Json::object();
            for (auto it = value.begin(); it != value.end(); ++it)
                rebuilt[nevo::text::nfc(it.key())] = std::move(it.value());
            value = std::move(rebuilt);
            for (auto it = value.begin(); it != value.end(); ++it) pending.push_back(&it.value());
        }
    }
}

void compare(std::string_view bytes) {
    bool libraryRead = true;
    Json expected;
    try {
        expected = Json::parse(bytes.begin(), bytes.end());
        canonicalise(expected);
    } catch (const Json::exception&) {
        libraryRead = false;
    }
    bool oursRead = true;
    Json actual;
    try {
        actual = nevo::json::parse(bytes);
    } catch (const nevo::json::DecodeError&) {
        oursRead = false;
    }
    if (libraryRead != oursRead) std::abort();
    if (libraryRead && expected.dump() != actual.dump()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 15) != 1) {
        compare(input);
        return 0;
    }
    std::string document;
    document.reserve((33u << 20) + 3 * input.size() + 16);
    document += "[[";
    document += input;
    document += ',';
    document.append(33u << 20, ' ');
    document += input;
    document += "],";
    document += input;
    document += ']';
    compare(document);
    return 0;
}
