#pragma once

// The checks every JSON record's coding shares, for the record tests: the keys an encoded
// record holds, the round trip through the stored bytes (equal value, and the same bytes when
// the value read back is written again), and the failures of damaged documents (a missing
// required key, a null, a value of the wrong type), each with the key path it names.
//
// expectRecordContract() runs them all on a sample record with every optional present and,
// when given, a minimal one with only the required keys; the smaller helpers are for the cases
// a record's test checks by hand (nested objects, older documents, tolerant readers).

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/json/Json.h"

namespace nevo::testing {

using KeySet = std::set<std::string>;

// The keys of one JSON object.
inline KeySet keysOf(const json::Json& object) {
    KeySet keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
    return keys;
}

// The value read back from the bytes the value writes, without any check.
template <class T>
T reread(const T& value) {
    return json::decode<T>(json::parse(json::serialize(json::encode(value))));
}

// Reads the value back from its bytes and checks that writing it again gives the same bytes
// (encode -> decode -> encode); returns the value read back.
template <class T>
T roundTrip(const T& value) {
    const std::string bytes = json::serialize(json::encode(value));
    T back = json::decode<T>(json::parse(bytes));
    EXPECT_EQ(json::serialize(json::encode(back)), bytes) << "writing the value read back changes the bytes";
    return back;
}

// roundTrip() and the value read back equals the value.
template <class T>
T expectRoundTrip(const T& value) {
    T back = roundTrip(value);
    EXPECT_EQ(back, value) << "the value read back differs";
    return back;
}

// The failure of decoding `document` as T; a test failure (and nothing) when it decodes.
template <class T>
std::optional<json::DecodeError> decodeFailure(const json::Json& document) {
    try {
        (void)json::decode<T>(document);
    } catch (const json::DecodeError& e) {
        return e;
    }
    ADD_FAILURE() << "decoding succeeded: " << document.dump();
    return std::nullopt;
}

// The key path of the failure of decoding `document` as T, or "decoded".
template <class T>
std::string failurePath(const json::Json& document) {
    try {
        (void)json::decode<T>(document);
    } catch (const json::DecodeError& e) {
        return e.pathText();
    }
    return "decoded";
}

// Decoding fails with `kind` at `path`.
template <class T>
void expectDecodeFailure(const json::Json& document, const std::string& path, json::DecodeError::Kind kind) {
    if (const auto e = decodeFailure<T>(document)) {
        EXPECT_EQ(e->pathText(), path) << e->what();
        EXPECT_EQ(e->kind(), kind) << e->what();
    }
}

// `object` without `key` fails to decode, naming the key.
template <class T>
void expectMissingKeyFails(const json::Json& object, const std::string& key) {
    SCOPED_TRACE("without " + key);
    json::Json damaged = object;
    ASSERT_TRUE(damaged.erase(key)) << key << " is not in the document";
    expectDecodeFailure<T>(damaged, key, json::DecodeError::Kind::keyMissing);
}

// A JSON value of another type than `value`: a number for a text, a text for anything else.
inline json::Json valueOfAnotherType(const json::Json& value) {
    if (value.is_string()) return json::Json(12345);
    return json::Json("not the right type");
}

template <class T>
struct RecordContract {
    T sample;                                 // every optional present
    KeySet required;                          // written always, read as required
    KeySet optional;                          // written when present
    std::optional<T> minimal = std::nullopt;  // only the required values
    // Written always, read with a default when missing or null (older documents).
    KeySet defaulted = {};
    // Required keys whose reader takes a value of another JSON type (tolerant readers); every
    // other required key must refuse one.
    KeySet typeTolerant = {};
};

// Every check of the contract:
// - the sample writes exactly the required and optional keys, the minimal one only the required;
// - both read back equal from their bytes, and writing what was read gives the same bytes;
// - the sample (and the minimal one) without any one required key fails with keyMissing at that
//   key, with a null there with valueMissing, with a value of another type with typeMismatch;
// - the sample without any one optional key, or with a null there, still decodes, and writes
//   the key no more; without a defaulted key, or with a null there, it decodes and writes it.
template <class T>
void expectRecordContract(const RecordContract<T>& c) {
    using json::DecodeError;
    using json::Json;
    KeySet all = c.required;
    all.insert(c.optional.begin(), c.optional.end());
    all.insert(c.defaulted.begin(), c.defaulted.end());
    ASSERT_EQ(all.size(), c.required.size() + c.optional.size() + c.defaulted.size())
        << "a key is in more than one of required, optional and defaulted";
    KeySet written = c.required;
    written.insert(c.defaulted.begin(), c.defaulted.end());

    const Json sample = json::encode(c.sample);
    EXPECT_EQ(keysOf(sample), all);
    expectRoundTrip(c.sample);
    if (c.minimal) {
        SCOPED_TRACE("minimal record");
        EXPECT_EQ(keysOf(json::encode(*c.minimal)), written);
        const T back = expectRoundTrip(*c.minimal);
        EXPECT_EQ(keysOf(json::encode(back)), written);
    }

    std::vector<std::pair<const char*, Json>> documents = {{"sample", sample}};
    if (c.minimal) documents.emplace_back("minimal", json::encode(*c.minimal));
    for (const auto& [which, document] : documents) {
        for (const auto& key : c.required) {
            SCOPED_TRACE(std::string(which) + " record, required " + key);
            expectMissingKeyFails<T>(document, key);
            Json damaged = document;
            damaged[key] = nullptr;
            expectDecodeFailure<T>(damaged, key, DecodeError::Kind::valueMissing);
            if (c.typeTolerant.count(key)) continue;
            damaged[key] = valueOfAnotherType(document[key]);
            if (const auto e = decodeFailure<T>(damaged)) {
                EXPECT_EQ(e->pathText(), key) << e->what();
                EXPECT_EQ(e->kind(), DecodeError::Kind::typeMismatch) << e->what();
            }
        }
    }
    for (const auto& key : c.defaulted) {
        SCOPED_TRACE("defaulted " + key);
        for (const bool asNull : {false, true}) {
            Json without = sample;
            if (asNull)
                without[key] = nullptr;
            else
                without.erase(key);
            try {
                EXPECT_EQ(keysOf(json::encode(json::decode<T>(without))).count(key), 1u);
            } catch (const DecodeError& e) {
                ADD_FAILURE() << (asNull ? "null " : "without ") << key << ": " << e.what();
            }
        }
    }
    for (const auto& key : c.optional) {
        SCOPED_TRACE("optional " + key);
        for (const bool asNull : {false, true}) {
            Json without = sample;
            if (asNull)
                without[key] = nullptr;
            else
                without.erase(key);
            try {
                EXPECT_EQ(keysOf(json::encode(json::decode<T>(without))).count(key), 0u);
            } catch (const DecodeError& e) {
                ADD_FAILURE() << (asNull ? "null " : "without ") << key << ": " << e.what();
            }
        }
    }
}

}  // namespace nevo::testing
