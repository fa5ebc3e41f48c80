#include "base/json/Json.h"

#include "base/Files.h"
#include "base/Text.h"

namespace nevo::json {

DecodeError::DecodeError(Kind kind, std::string description)
    : std::runtime_error(description), kind_(kind), description_(std::move(description)) {
    rebuild();
}

std::string DecodeError::pathText() const {
    std::string out;
    for (const auto& segment : path_) {
        if (!segment.empty() && segment.front() == '[') {
            out += segment;
        } else {
            if (!out.empty()) out += '.';
            out += segment;
        }
    }
    return out;
}

void DecodeError::prependKey(std::string key) {
    path_.insert(path_.begin(), std::move(key));
    rebuild();
}

void DecodeError::prependIndex(std::size_t index) {
    path_.insert(path_.begin(), "[" + std::to_string(index) + "]");
    rebuild();
}

void DecodeError::rebuild() {
    const std::string where = pathText();
    message_ = where.empty() ? description_ : where + ": " + description_;
}

void typeMismatch(std::string_view expected) {
    throw DecodeError(DecodeError::Kind::typeMismatch, "Expected " + std::string(expected) + ".");
}

void dataCorrupted(std::string description) {
    throw DecodeError(DecodeError::Kind::dataCorrupted, std::move(description));
}

namespace detail {

bool isCanonicalIntegerText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::int64_t readInteger(const Json& in, std::int64_t lo, std::int64_t hi) {
    std::int64_t v = 0;
    if (in.is_number_unsigned()) {
        const auto u = in.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) typeMismatch("an integer in range");
        v = static_cast<std::int64_t>(u);
    } else if (in.is_number_integer()) {
        v = in.get<std::int64_t>();
    } else if (in.is_number_float()) {
        // 3.0 is the integer 3; 2.5 is refused rather than truncated.
        const double d = in.get<double>();
        if (!(d == std::floor(d)) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            typeMismatch("an integer, found a number with a fraction");
        v = static_cast<std::int64_t>(d);
    } else {
        typeMismatch("an integer");
    }
    if (v < lo || v > hi) typeMismatch("an integer in range");
    return v;
}

std::uint64_t readUnsigned64(const Json& in) {
    if (in.is_number_unsigned()) return in.get<std::uint64_t>();
    if (in.is_number_integer()) {
        const auto v = in.get<std::int64_t>();
        if (v < 0) typeMismatch("an integer in range");
        return static_cast<std::uint64_t>(v);
    }
    if (in.is_number_float()) {
        const double d = in.get<double>();
        if (!(d == std::floor(d)) || d < 0 || d >= 1.8446744073709552e19)
            typeMismatch("an integer, found a number with a fraction");
        return static_cast<std::uint64_t>(d);
    }
    typeMismatch("an integer");
}

double readDouble(const Json& in) {
    if (!in.is_number()) typeMismatch("a number");
    return in.get<double>();
}

}  // namespace detail

namespace {

void checkWritable(const Json& v) {
    switch (v.type()) {
        case Json::value_t::number_float:
            if (!std::isfinite(v.get<double>()))
                throw EncodeError("A value that is not a finite number can't be written.");
            break;
        case Json::value_t::array:
        case Json::value_t::object:
            for (const auto& child : v) checkWritable(child);
            break;
        default:
            break;
    }
}

}  // namespace

std::string serialize(const Json& value, Style style) {
    checkWritable(value);
    std::string text;
    try {
        text = value.dump(style == Style::pretty ? 2 : -1);
    } catch (const Json::type_error&) {
        throw EncodeError("Text that is not valid UTF-8 can't be written.");
    }
    // A "/" can only stand inside a string in JSON text, so escaping every one is exact.
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '/') out += '\\';
        out += c;
    }
    if (style == Style::pretty) out += '\n';
    return out;
}

namespace {

// Every text of a decoded document, keys included, in canonical form (NFC), so that records
// compare texts as Unicode text by comparing bytes. Iterative: a deeply nested document must not
// exhaust the stack. Keys that become equal in canonical form become one key, with the value of
// the one that sorts last.
void canonicaliseTexts(Json& document) {
    std::vector<Json*> pending{&document};
    while (!pending.empty()) {
        Json& value = *pending.back();
        pending.pop_back();
        if (value.is_string()) {
            auto& s = value.get_ref<std::string&>();
            if (!text::isNFC(s)) s = text::nfc(s);
        } else if (value.is_array()) {
            for (Json& element : value) pending.push_back(&element);
        } else if (value.is_object()) {
            bool keysCanonical = true;
            for (auto it = value.begin(); it != value.end() && keysCanonical; ++it)
                keysCanonical = text::isNFC(it.key());
            if (!keysCanonical) {
                Json rebuilt = Json::object();
                for (auto it = value.begin(); it != value.end(); ++it)
                    rebuilt[text::nfc(it.key())] = std::move(it.value());
                value = std::move(rebuilt);
            }
            for (auto it = value.begin(); it != value.end(); ++it) pending.push_back(&it.value());
        }
    }
}

}  // namespace

Json parse(std::string_view bytes) {
    Json document;
    try {
        document = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception&) {
        // A syntax error, a number beyond the double range, a nesting too deep: all of them are
        // bytes that are no document of ours, told in the one sentence for them.
        dataCorrupted("The given data was not valid JSON.");
    }
    canonicaliseTexts(document);
    return document;
}

void writeDocument(const std::string& path, const Json& value, Style style) {
    const std::string bytes = serialize(value, style);
    files::writeAtomically(path, bytes);
}

ObjectReader::ObjectReader(const Json& in) : in_(in) {
    if (!in.is_object()) typeMismatch("an object");
}

const Json* ObjectReader::find(std::string_view key) const {
    const auto it = in_.find(key);
    return it == in_.end() ? nullptr : &*it;
}

bool ObjectReader::has(std::string_view key) const {
    const Json* v = find(key);
    return v && !v->is_null();
}

void ObjectReader::fail(DecodeError::Kind kind, std::string_view key, std::string description) {
    DecodeError e(kind, std::move(description));
    e.prependKey(std::string(key));
    throw e;
}

std::string singleCaseKey(const Json& in, std::initializer_list<std::string_view> caseNames) {
    if (!in.is_object()) typeMismatch("an object");
    std::string found;
    int count = 0;
    for (auto it = in.begin(); it != in.end(); ++it) {
        for (auto name : caseNames) {
            if (it.key() == name) {
                found = it.key();
                ++count;
            }
        }
    }
    if (count != 1)
        throw DecodeError(DecodeError::Kind::typeMismatch, "Invalid number of keys found, expected one.");
    return found;
}

Opaque::Opaque() = default;
Opaque::Opaque(const Json& value) : value_(std::make_unique<Json>(value)) {}
Opaque::Opaque(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
Opaque::Opaque(const Opaque& other)
    : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr) {}
Opaque::Opaque(Opaque&& other) noexcept = default;
Opaque& Opaque::operator=(const Opaque& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<Json>(*other.value_) : nullptr;
    return *this;
}
Opaque& Opaque::operator=(Opaque&& other) noexcept = default;
Opaque::~Opaque() = default;

Opaque Opaque::object() {
    return Opaque(Json::object());
}

const Json& Opaque::get() const {
    static const Json null;
    return value_ ? *value_ : null;
}

Json& Opaque::get() {
    if (!value_) value_ = std::make_unique<Json>();
    return *value_;
}

bool operator==(const Opaque& a, const Opaque& b) {
    return a.get() == b.get();
}

}  // namespace nevo::json
