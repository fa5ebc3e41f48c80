#pragma once

// The JSON conventions shared by every stored document and JSON export:
// - records are objects keyed by field name; an absent optional is omitted; lists always written;
// - enums are their raw text (toRaw/fromRaw found by argument-dependent lookup);
// - identifiers upper-case, points in time "YYYY-MM-DDTHH:MM:SSZ";
// - maps keyed by text or integer are objects, maps with other keys flat [k, v, k, v] arrays;
// - the writer sorts keys, writes "/" as "\/" and refuses non-finite numbers before any byte
//   is written; the reader reports the key path of the first failure.
//
// A record type T takes part by declaring, in its own namespace,
//     void toJson(nevo::json::Json& out, const T& value);
//     void fromJson(const nevo::json::Json& in, T& value);
// usually written with ObjectWriter and ObjectReader below.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OptionalBox.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo::json {

class DecodeError : public std::runtime_error {
public:
    enum class Kind { keyMissing, valueMissing, typeMismatch, dataCorrupted };

    DecodeError(Kind kind, std::string description);

    Kind kind() const { return kind_; }
    const std::string& description() const { return description_; }
    // Keys from the document root to the failing value, indexes as "[3]".
    const std::vector<std::string>& path() const { return path_; }
    std::string pathText() const;  // "runs[2].provenance.startTime"
    const char* what() const noexcept override { return message_.c_str(); }

    void prependKey(std::string key);
    void prependIndex(std::size_t index);

private:
    void rebuild();
    Kind kind_;
    std::string description_;
    std::vector<std::string> path_;
    std::string message_;
};

class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Style { pretty, compact };

// Bytes of a document. Throws EncodeError for a non-finite number or text that is not UTF-8;
// nothing is produced in that case.
std::string serialize(const Json& value, Style style = Style::pretty);
// Throws DecodeError (data corrupted) for bytes that are not JSON or not UTF-8. Every text of
// the value, keys included, is in canonical form (NFC).
Json parse(std::string_view bytes);
// Frees a parsed document, the elements of its large lists on several threads at once.
void release(Json&& document);
// serialize() then replace the file atomically: a value that can't be written leaves the file
// byte-identical to before.
void writeDocument(const std::string& path, const Json& value, Style style = Style::pretty);

// ---- value coding -------------------------------------------------------------------------

template <class T>
Json encode(const T& value);
template <class T>
void decodeInto(const Json& in, T& out);
template <class T>
T decode(const Json& in) {
    T value{};
    decodeInto(in, value);
    return value;
}

[[noreturn]] void typeMismatch(std::string_view expected);
[[noreturn]] void dataCorrupted(std::string description);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsOptional<OptionalBox<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class E>
concept RawEnum = std::is_enum_v<E> && requires(E e, std::string_view s) {
    { toRaw(e) } -> std::convertible_to<std::string_view>;
    { fromRaw(s, e) } -> std::same_as<bool>;
};

template <class T>
concept Record = requires(Json& j, const Json& cj, const T& v, T& m) {
    toJson(j, v);
    fromJson(cj, m);
};

std::int64_t readInteger(const Json& in, std::int64_t lo, std::int64_t hi);
// 0 … 2^64 - 1 (seeds and other unsigned 64-bit values).
std::uint64_t readUnsigned64(const Json& in);
double readDouble(const Json& in);

template <class K>
std::string mapKeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else
        return std::to_string(key);
}
// Integer map keys must be canonical decimal text ("0", "12", "-3"): a key like "03", "+3" or
// " 3" would read as a second spelling of an existing key and one entry would be lost.
bool isCanonicalIntegerText(std::string_view text);

template <class K>
K mapKeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        K value{};
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (!isCanonicalIntegerText(text) || r.ec != std::errc() || r.ptr != text.data() + text.size())
            dataCorrupted("Expected an integer key, found \"" + text + "\".");
        return value;
    }
}

}  // namespace detail

template <class T>
Json encode(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 8) {
        return Json(static_cast<std::uint64_t>(value));  // the whole unsigned range, exactly
    } else if constexpr (std::is_integral_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(static_cast<double>(value)))
            throw EncodeError("A value that is not a finite number can't be written.");
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, Uuid>) {
        return Json(value.text());
    } else if constexpr (std::is_same_v<T, Timestamp>) {
        return Json(value.text());
    } else if constexpr (detail::RawEnum<T>) {
        return Json(std::string(toRaw(value)));
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? encode(*value) : Json(nullptr);
    } else if constexpr (detail::IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(encode(element));
        return out;
    } else if constexpr (detail::IsMap<T>::value) {
        using K = typename T::key_type;
        if constexpr (std::is_same_v<K, std::string> || (std::is_integral_v<K> && !std::is_same_v<K, bool>)) {
            Json out = Json::object();
            for (const auto& [k, v] : value) out[detail::mapKeyText(k)] = encode(v);
            return out;
        } else {
            Json out = Json::array();
            for (const auto& [k, v] : value) {
                out.push_back(encode(k));
                out.push_back(encode(v));
            }
            return out;
        }
    } else {
        static_assert(detail::Record<T>, "type has no JSON coding (toJson/fromJson)");
        Json out;
        toJson(out, value);
        return out;
    }
}

template <class T>
void decodeInto(const Json& in, T& out) {
    if constexpr (std::is_same_v<T, Json>) {
        out = in;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) typeMismatch("a truth value");
        out = in.get<bool>();
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 8) {
        out = static_cast<T>(detail::readUnsigned64(in));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(
            detail::readInteger(in, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                std::numeric_limits<T>::max() > static_cast<std::uint64_t>(INT64_MAX)
                                    ? INT64_MAX
                                    : static_cast<std::int64_t>(std::numeric_limits<T>::max())));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(detail::readDouble(in));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) typeMismatch("a text");
        out = in.get<std::string>();
    } else if constexpr (std::is_same_v<T, Uuid>) {
        if (!in.is_string()) typeMismatch("an identifier text");
        auto id = Uuid::parse(in.get_ref<const std::string&>());
        if (!id) dataCorrupted("Attempted to decode UUID from invalid UUID string.");
        out = *id;
    } else if constexpr (std::is_same_v<T, Timestamp>) {
        if (!in.is_string()) typeMismatch("a date text");
        auto t = Timestamp::parse(in.get_ref<const std::string&>());
        if (!t) dataCorrupted("Expected date string to be ISO8601-formatted.");
        out = *t;
    } else if constexpr (detail::RawEnum<T>) {
        if (!in.is_string()) typeMismatch("a text");
        const auto& raw = in.get_ref<const std::string&>();
        if (!fromRaw(raw, out)) dataCorrupted("Cannot initialize from invalid raw value \"" + raw + "\".");
    } else if constexpr (detail::IsOptional<T>::value) {
        if (in.is_null()) {
            out.reset();
        } else {
            typename T::value_type v{};
            decodeInto(in, v);
            out = std::move(v);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        if (!in.is_array()) typeMismatch("a list");
        out.clear();
        out.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            try {
                out.push_back(decode<typename T::value_type>(in[i]));
            } catch (DecodeError& e) {
                e.prependIndex(i);
                throw;
            }
        }
    } else if constexpr (detail::IsMap<T>::value) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        out.clear();
        if constexpr (std::is_same_v<K, std::string> || (std::is_integral_v<K> && !std::is_same_v<K, bool>)) {
            if (!in.is_object()) typeMismatch("an object");
            for (auto it = in.begin(); it != in.end(); ++it) {
                try {
                    out.emplace(detail::mapKeyFromText<K>(it.key()), decode<V>(it.value()));
                } catch (DecodeError& e) {
                    e.prependKey(it.key());
                    throw;
                }
            }
        } else {
            if (!in.is_array()) typeMismatch("a list of alternating keys and values");
            if (in.size() % 2 != 0) dataCorrupted("Expected an even number of keys and values.");
            for (std::size_t i = 0; i < in.size(); i += 2) {
                try {
                    K key = decode<K>(in[i]);
                    V value{};
                    try {
                        decodeInto(in[i + 1], value);
                    } catch (DecodeError& e) {
                        e.prependIndex(i + 1);
                        throw;
                    }
                    out.emplace(std::move(key), std::move(value));
                } catch (DecodeError& e) {
                    if (e.path().empty() || e.path().front() != "[" + std::to_string(i + 1) + "]")
                        e.prependIndex(i);
                    throw;
                }
            }
        }
    } else {
        static_assert(detail::Record<T>, "type has no JSON coding (toJson/fromJson)");
        fromJson(in, out);
    }
}

namespace detail {
// Runs job(0) ... job(count - 1), several at once on threads of their own (and the caller's).
void forEachAtOnce(std::size_t count, const std::function<void(std::size_t)>& job);
// parse() with the size from which a document is read in parts given (parse() takes 32 MiB): for
// tests, which can then show the reading in parts on a document of a megabyte.
Json parseInPartsFrom(std::string_view bytes, std::size_t partsFrom);
}  // namespace detail

// A list of large records (saved results of megabytes each) read on several threads at once: the
// same values as decodeInto, and the failure of the first element that fails, as it reports it.
template <class T>
void decodeListAtOnce(const Json& in, std::vector<T>& out) {
    if (!in.is_array()) typeMismatch("a list");
    std::vector<T> values(in.size());
    std::vector<std::exception_ptr> failures(in.size());
    detail::forEachAtOnce(in.size(), [&](std::size_t i) {
        try {
            decodeInto(in[i], values[i]);
        } catch (DecodeError& e) {
            e.prependIndex(i);
            failures[i] = std::current_exception();
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    out = std::move(values);
}

// ---- records ------------------------------------------------------------------------------

// Reads the members of one object; every failure below carries the key it happened at.
class ObjectReader {
public:
    explicit ObjectReader(const Json& in);

    // Present and not null.
    bool has(std::string_view key) const;
    // The member, or nullptr when the key is missing.
    const Json* find(std::string_view key) const;

    // A missing key or a null fails.
    template <class T>
    T required(std::string_view key) const {
        const Json* v = find(key);
        if (!v)
            fail(DecodeError::Kind::keyMissing, key,
                 "No value associated with key \"" + std::string(key) + "\".");
        if (v->is_null())
            fail(DecodeError::Kind::valueMissing, key,
                 "Expected a value for key \"" + std::string(key) + "\" but found null instead.");
        return at<T>(key, *v);
    }
    template <class T>
    void required(std::string_view key, T& out) const {
        out = required<T>(key);
    }

    // A missing key or a null reads as absent.
    template <class T>
    std::optional<T> optional(std::string_view key) const {
        const Json* v = find(key);
        if (!v || v->is_null()) return std::nullopt;
        return at<T>(key, *v);
    }
    template <class T>
    void optional(std::string_view key, std::optional<T>& out) const {
        out = optional<T>(key);
    }
    template <class T>
    void optional(std::string_view key, OptionalBox<T>& out) const {
        out = optional<T>(key);
    }

    // Tolerant reading: a missing key or a null gives the default.
    template <class T>
    T withDefault(std::string_view key, T fallback) const {
        const Json* v = find(key);
        if (!v || v->is_null()) return fallback;
        return at<T>(key, *v);
    }

    // Runs `read` on the member and attaches the key to any failure in it.
    template <class F>
    auto nested(std::string_view key, F&& read) const {
        try {
            return read(find(key));
        } catch (DecodeError& e) {
            e.prependKey(std::string(key));
            throw;
        }
    }

    // A failure of the system's own checks attached to `key`.
    [[noreturn]] static void fail(DecodeError::Kind kind, std::string_view key, std::string description);

    const Json& json() const { return in_; }

private:
    template <class T>
    T at(std::string_view key, const Json& v) const {
        try {
            return decode<T>(v);
        } catch (DecodeError& e) {
            e.prependKey(std::string(key));
            throw;
        }
    }
    const Json& in_;
};

// Builds one object; optional values are written only when present.
class ObjectWriter {
public:
    ObjectWriter() : out_(Json::object()) {}

    template <class T>
    ObjectWriter& put(std::string_view key, const T& value) {
        if constexpr (detail::IsOptional<T>::value) {
            if (!value) return *this;
            out_[std::string(key)] = encode(*value);
        } else {
            out_[std::string(key)] = encode(value);
        }
        return *this;
    }
    ObjectWriter& putNull(std::string_view key) {
        out_[std::string(key)] = nullptr;
        return *this;
    }
    Json take() { return std::move(out_); }

private:
    Json out_;
};

// ---- enums with payload -------------------------------------------------------------------

// The one member of `in` whose key is among `caseNames`; otherwise a type mismatch
// "Invalid number of keys found, expected one.".
std::string singleCaseKey(const Json& in, std::initializer_list<std::string_view> caseNames);
// The payload under in[caseName]["_0"], decoded as T, with its path attached.
template <class T>
T casePayload(const Json& in, std::string_view caseName) {
    try {
        const Json& body = in.at(std::string(caseName));
        ObjectReader reader(body);
        return reader.required<T>("_0");
    } catch (DecodeError& e) {
        e.prependKey(std::string(caseName));
        throw;
    }
}
template <class T>
Json wrapCase(std::string_view caseName, const T& payload) {
    Json body = Json::object();
    body["_0"] = encode(payload);
    Json out = Json::object();
    out[std::string(caseName)] = std::move(body);
    return out;
}

}  // namespace nevo::json
