#include "base/json/Json.h"

#include <algorithm>
#include <atomic>
#include <clocale>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <cstdlib>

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

void forEachAtOnce(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k; (k = next.fetch_add(1)) < count;) job(k);
    };
    const std::size_t threads =
        std::min<std::size_t>(count, std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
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
    // A "/" can only stand inside a string in JSON text, so escaping every one is exact. Done in
    // place, from the end backwards: a document of hundreds of megabytes is not held twice.
    const auto slashes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
    const std::size_t length = text.size();
    text.resize(length + slashes + (style == Style::pretty ? 1 : 0));
    if (style == Style::pretty) text.back() = '\n';
    char* const d = text.data();
    for (std::size_t r = length, w = length + slashes; w != r;) {
        const char c = d[--r];
        d[--w] = c;
        if (c == '/') d[--w] = '\\';
    }
    return text;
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
            for (Json& element : value)
                if (element.is_string() || element.is_structured()) pending.push_back(&element);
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

namespace {

// The reader of JSON text (RFC 8259, as nlohmann's strict parser reads it: a leading UTF-8 byte
// order mark skipped, texts checked as UTF-8, a later duplicate key replacing an earlier one,
// integers kept as integers while they fit 64 bits). Written for documents of hundreds of
// megabytes that are mostly numbers and indentation: white space is skipped a run at a time and
// numbers are read with from_chars, where the library's reader takes each byte through its input
// adapter and each number through strtod. Iterative: no nesting depth can exhaust the stack.
class Reader {
    struct Open;

public:
    // A piece of a larger text (skipsBom false) is read as one value with no byte order mark.
    explicit Reader(std::string_view bytes, bool skipsBom = true)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()), wholeText_(skipsBom) {
        if (skipsBom && end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF &&
            static_cast<unsigned char>(p_[1]) == 0xBB && static_cast<unsigned char>(p_[2]) == 0xBF)
            p_ += 3;
    }

    bool read(Json& document) {
        std::vector<Open> open;
        Json* slot = &document;
        for (;;) {
            skipSpace();
            if (p_ == end_) return false;
            // One value into *slot; a container is opened and its first element read next.
            const char c = *p_;
            if (c == '{' || c == '[') {
                ++p_;
                *slot = c == '{' ? Json::object() : Json::array();
                open.push_back({slot, {}, open.size()});
                if (scratch_.size() < open.size()) scratch_.emplace_back();
                skipSpace();
                if (p_ != end_ && *p_ == (c == '{' ? '}' : ']')) {
                    ++p_;
                    open.pop_back();
                } else {
                    if (!(slot = nextSlot(open.back()))) return false;
                    continue;
                }
            } else if (c == '"') {
                std::string text;
                if (!readString(text)) return false;
                *slot = std::move(text);
            } else if (c == 't') {
                if (!literal("true")) return false;
                *slot = true;
            } else if (c == 'f') {
                if (!literal("false")) return false;
                *slot = false;
            } else if (c == 'n') {
                if (!literal("null")) return false;
                *slot = nullptr;
            } else {
                if (!readNumber(*slot)) return false;
            }
            // After a value: close containers that end here, else go on to the next element.
            for (;;) {
                if (open.empty()) {
                    skipSpace();
                    // As with the library's reader, a NUL byte after the value ends the text (a
                    // file's zero-filled tail reads as before); a piece of a larger text ends
                    // only at its end.
                    return p_ == end_ || (wholeText_ && *p_ == '\0');
                }
                skipSpace();
                if (p_ == end_) return false;
                Open& top = open.back();
                const bool isObject = top.value->is_object();
                if (*p_ == ',') {
                    ++p_;
                    if (!(slot = nextSlot(top))) return false;
                    break;
                }
                if (*p_ != (isObject ? '}' : ']')) return false;
                ++p_;
                if (!isObject) {
                    // Moved into a list of its final size at once.
                    std::vector<Json>& elements = scratch_[top.depth];
                    top.value->get_ref<Json::array_t&>().assign(std::make_move_iterator(elements.begin()),
                                                                std::make_move_iterator(elements.end()));
                    elements.clear();
                }
                open.pop_back();
            }
        }
    }

private:
    // An open container, with (for an object) the key its next value goes under.
    struct Open {
        Json* value;
        std::string key;
        std::size_t depth;  // its elements, for a list, gather in scratch_[depth] until it closes
    };

    // The place of the next element of an open container: for an object, after reading its key.
    Json* nextSlot(Open& top) {
        if (top.value->is_array()) {
            std::vector<Json>& elements = scratch_[top.depth];
            elements.emplace_back();
            return &elements.back();
        }
        skipSpace();
        if (p_ == end_ || *p_ != '"') return nullptr;
        top.key.clear();
        if (!readString(top.key)) return nullptr;
        skipSpace();
        if (p_ == end_ || *p_ != ':') return nullptr;
        ++p_;
        auto& object = top.value->get_ref<Json::object_t&>();
        Json& member = object[top.key];
        member = Json();
        return &member;
    }

    void skipSpace() {
        for (;;) {
            // Indentation eight spaces at a time.
            while (end_ - p_ >= 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, p_, 8);
                if (word != 0x2020202020202020ULL) break;
                p_ += 8;
            }
            if (p_ == end_ || !(*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) return;
            ++p_;
        }
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool readNumber(Json& out) {
        const char* start = p_;
        const char* q = p_;
        const bool negative = q != end_ && *q == '-';
        if (negative) ++q;
        if (q == end_ || !isDigit(*q)) return false;
        if (*q == '0') {
            ++q;
        } else {
            while (q != end_ && isDigit(*q)) ++q;
        }
        bool integral = true;
        if (q != end_ && *q == '.') {
            integral = false;
            ++q;
            if (q == end_ || !isDigit(*q)) return false;
            while (q != end_ && isDigit(*q)) ++q;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            integral = false;
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !isDigit(*q)) return false;
            while (q != end_ && isDigit(*q)) ++q;
        }
        p_ = q;
        if (integral) {
            if (negative) {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, q, v);
                if (r.ec == std::errc() && r.ptr == q) {
                    out = v;
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, q, v);
                if (r.ec == std::errc() && r.ptr == q) {
                    out = v;
                    return true;
                }
            }
            // Beyond 64 bits: read as a floating-point number, as the library does.
        }
        double v = 0;
        const auto r = std::from_chars(start, q, v);
        if (r.ec == std::errc() && r.ptr == q) {
            out = v;
            return true;
        }
        if (r.ec != std::errc::result_out_of_range) return false;
        // Too small is read as strtod reads it (a subnormal or zero); too large is no number.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        const double rounded = strtod_l(std::string(start, q).c_str(), nullptr, c);
        if (!std::isfinite(rounded)) return false;
        out = rounded;
        return true;
    }

    bool hex4(std::uint32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // One well-formed UTF-8 sequence (RFC 3629: no overlong forms, no surrogates, at most
    // U+10FFFF) copied to out.
    bool copyUtf8(std::string& out) {
        const auto b0 = static_cast<unsigned char>(*p_);
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (end_ - p_ <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
        }
        out.append(p_, static_cast<std::size_t>(extra + 1));
        p_ += extra + 1;
        return true;
    }

    bool readString(std::string& out) {
        ++p_;  // the opening quote
        for (;;) {
            // A run of plain ASCII at once.
            const char* run = p_;
            while (p_ != end_) {
                const auto b = static_cast<unsigned char>(*p_);
                if (b == '"' || b == '\\' || b < 0x20 || b >= 0x80) break;
                ++p_;
            }
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ == end_) return false;
            const auto b = static_cast<unsigned char>(*p_);
            if (b == '"') {
                ++p_;
                return true;
            }
            if (b < 0x20) return false;
            if (b >= 0x80) {
                allAscii_ = false;
                if (!copyUtf8(out)) return false;
                continue;
            }
            // An escape.
            ++p_;
            if (p_ == end_) return false;
            const char e = *p_++;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    if (cp >= 0x80) allAscii_ = false;
                    text::appendUtf8(out, static_cast<char32_t>(cp));
                    break;
                }
                default:
                    return false;
            }
        }
    }

public:
    // Whether every text and key read was ASCII (and so already in canonical form).
    bool allAscii() const { return allAscii_; }

private:
    const char* p_;
    const char* end_;
    bool allAscii_ = true;
    bool wholeText_ = true;
    // The elements of the lists open at each depth, kept with their capacity for the next list.
    std::vector<std::vector<Json>> scratch_;
};

// The elements of the largest list directly inside the document's root value, found by a scan
// of the structure alone (texts skipped whole, brackets counted): the list's brackets and each
// element's extent. Absent when no such list has two elements or more.
struct RootList {
    std::size_t open = 0;                                       // its "["
    std::size_t close = 0;                                      // its "]"
    std::vector<std::pair<std::size_t, std::size_t>> elements;  // [begin, end) of each
};

std::optional<RootList> largestRootList(std::string_view bytes) {
    const char* const data = bytes.data();
    const std::size_t n = bytes.size();
    std::optional<RootList> best;
    RootList current;
    bool inList = false;  // inside a list at depth 2 whose container is the root
    std::size_t elementBegin = 0;
    int depth = 0;
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen bytes at a time past what the structure cannot hold: digits, signs, points,
        // white space, and (deeper than the list's elements) commas.
        if (n - i >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')),
                                       _mm_cmpeq_epi8(_mm_or_si128(chunk, _mm_set1_epi8(0x20)),
                                                      _mm_set1_epi8('{')));  // "{" and "["
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(_mm_or_si128(chunk, _mm_set1_epi8(0x20)),
                                                   _mm_set1_epi8('}')));  // "}" and "]"
            if (depth <= 2) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(',')));
            const int mask = _mm_movemask_epi8(hit);
            if (mask == 0) {
                i += 16;
                continue;
            }
            i += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
#endif
        const char c = data[i];
        if (c == '"') {
            // To the closing quote: one not preceded by an odd run of backslashes.
            std::size_t j = i + 1;
            for (;;) {
                const void* q = std::memchr(data + j, '"', n - j);
                if (!q) return std::nullopt;
                j = static_cast<std::size_t>(static_cast<const char*>(q) - data);
                std::size_t slashes = 0;
                while (j - slashes > i + 1 && data[j - slashes - 1] == '\\') ++slashes;
                if (slashes % 2 == 0) break;
                ++j;
            }
            i = j + 1;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
            if (depth == 2 && c == '[') {
                inList = true;
                current = RootList{};
                current.open = i;
                elementBegin = i + 1;
            }
        } else if (c == '}' || c == ']') {
            if (depth == 2 && inList && c == ']') {
                current.close = i;
                current.elements.emplace_back(elementBegin, i);
                inList = false;
                if (current.elements.size() >= 2 &&
                    (!best || current.close - current.open > best->close - best->open))
                    best = std::move(current);
            }
            if (--depth < 0) return std::nullopt;
        } else if (c == ',' && depth == 2 && inList) {
            current.elements.emplace_back(elementBegin, i);
            elementBegin = i + 1;
        }
        ++i;
    }
    return best;
}

// A large document read in parts at once: the elements of its largest list directly inside the
// root, each on a thread, and the rest with one placeholder element in that list's place. The
// parts together read exactly as the whole does, since a list's only element may be replaced by
// a comma-separated run of values and nothing else; whatever does not fit that (a part that is no
// single value, a placeholder found other than once) is left to the reader of the whole text.
constexpr std::size_t kPartsFrom = 32u << 20;
constexpr std::string_view kPlaceholder = "\"\\u0000nevoscan list in parts\\u0000\"";

std::optional<Json> readInParts(std::string_view bytes, bool& allAscii) {
    const std::optional<RootList> list = largestRootList(bytes);
    if (!list || list->close - list->open < bytes.size() / 2) return std::nullopt;
    std::string skeleton;
    skeleton.reserve(list->open + 1 + kPlaceholder.size() + (bytes.size() - list->close));
    skeleton.append(bytes.substr(0, list->open + 1));
    skeleton.append(kPlaceholder);
    skeleton.append(bytes.substr(list->close));
    const std::size_t count = list->elements.size();
    std::vector<Json> elements(count);
    std::vector<char> read(count, 0), ascii(count, 1);
    // The rest is read last, by whichever thread comes to it.
    Json root;
    Reader rest(skeleton);
    bool restRead = false;
    detail::forEachAtOnce(count + 1, [&](std::size_t k) {
        if (k == count) {
            restRead = rest.read(root);
            return;
        }
        const auto [begin, end] = list->elements[k];
        Reader reader(bytes.substr(begin, end - begin), false);
        read[k] = reader.read(elements[k]) ? 1 : 0;
        ascii[k] = reader.allAscii() ? 1 : 0;
    });
    if (!restRead || std::find(read.begin(), read.end(), 0) != read.end()) return std::nullopt;
    const Json placeholder = Json::parse(kPlaceholder);
    Json* slot = nullptr;
    int found = 0;
    for (Json& member : root) {
        if (member.is_array() && member.size() == 1 && member.front() == placeholder) {
            slot = &member;
            ++found;
        }
    }
    if (found != 1) return std::nullopt;
    slot->get_ref<Json::array_t&>().assign(std::make_move_iterator(elements.begin()),
                                           std::make_move_iterator(elements.end()));
    allAscii = rest.allAscii() && std::find(ascii.begin(), ascii.end(), 0) == ascii.end();
    return root;
}

}  // namespace

void release(Json&& document) {
    // The elements of large lists directly inside the root freed side by side, then the rest.
    if (document.is_structured())
        for (Json& member : document)
            if (member.is_array() && member.size() >= 2)
                detail::forEachAtOnce(member.size(), [&member](std::size_t k) { member[k] = Json(); });
    document = Json();
}

Json parse(std::string_view bytes) {
    return detail::parseInPartsFrom(bytes, kPartsFrom);
}

Json detail::parseInPartsFrom(std::string_view bytes, std::size_t partsFrom) {
    if (bytes.size() >= partsFrom) {
        bool allAscii = true;
        if (std::optional<Json> document = readInParts(bytes, allAscii)) {
            if (!allAscii) canonicaliseTexts(*document);
            return std::move(*document);
        }
    }
    Json document;
    // A syntax error, a number beyond the double range, text that is not UTF-8: all of them are
    // bytes that are no document of ours, told in the one sentence for them.
    Reader reader(bytes);
    if (!reader.read(document)) dataCorrupted("The given data was not valid JSON.");
    if (!reader.allAscii()) canonicaliseTexts(document);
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
