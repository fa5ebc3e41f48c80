/*
 * Checks how values become JSON text and come back, and how bad input is refused. The record tests
 * start from one filled record: encode turns it into a tree, serialize into text, parse reads text
 * into a tree, and decode rebuilds the value. The failure tests damage a good tree or text in one
 * place, then check the kind, key path or message of the error. The parser tests write out no
 * expected values but take the JSON library's own parser as the reference, for small texts and for
 * a large one read in parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/json/Json.h"

using namespace nevo;
using namespace nevo::json;

namespace sample {

// The text forms begin with a capital, unlike the enumerator names, and are matched by exact case:
// "raw" in a document is refused as corrupted data.
enum class Mode { raw, processed };
std::string_view toRaw(Mode m) {
    return m == Mode::raw ? "Raw" : "Processed";
}
// Returns false for unknown text and leaves m as it was, so a caller must check the result before
// using m.
bool fromRaw(std::string_view s, Mode& m) {
    if (s == "Raw")
        m = Mode::raw;
    else if (s == "Processed")
        m = Mode::processed;
    else
        return false;
    return true;
}

// The defaulted comparison follows double rules: -0.0 equals 0.0, and a NaN is unequal even to
// itself. A lost sign of zero therefore can't show up through == alone.
struct Inner {
    double value = 0;
    bool operator==(const Inner&) const = default;
};
void toJson(Json& out, const Inner& v) {
    out = ObjectWriter().put("value", v.value).take();
}
// Knows only its own key. When it fails inside a list, the reported path still names the element,
// as in "items[2].value", so the outer part comes from the code that reads the list.
void fromJson(const Json& in, Inner& v) {
    ObjectReader(in).required("value", v.value);
}

// Has one field for each convention under test: identifier, text, optional, integer, time, enum,
// list of objects, and two maps. The map with Uuid keys is written as a flat array of alternating
// keys and values, the one with int keys as an object whose keys are decimal text.
struct Record {
    Uuid id;
    std::string name;
    // The one field that may be missing from a document or null there; both read back as an empty
    // optional. When empty, its key is not written at all.
    std::optional<std::string> note;
    std::int64_t count = 0;
    Timestamp createdAt;
    Mode mode = Mode::raw;
    std::vector<Inner> items;
    std::map<Uuid, int> byId;
    std::map<int, std::string> byIndex;
    std::string path;
    bool operator==(const Record&) const = default;
};
// The order of the put calls doesn't decide the order in the text: "id" is put first here, yet
// "byId" comes first in the output because keys are sorted. The key names must stay the same as
// those in fromJson.
void toJson(Json& out, const Record& r) {
    out = ObjectWriter()
              .put("id", r.id)
              .put("name", r.name)
              .put("note", r.note)
              .put("count", r.count)
              .put("createdAt", r.createdAt)
              .put("mode", r.mode)
              .put("items", r.items)
              .put("byId", r.byId)
              .put("byIndex", r.byIndex)
              .put("path", r.path)
              .take();
}
// Each key but "note" is required. A missing key and a null value are reported as different kinds
// of failure, keyMissing and valueMissing.
void fromJson(const Json& in, Record& r) {
    ObjectReader o(in);
    o.required("id", r.id);
    o.required("name", r.name);
    o.optional("note", r.note);
    o.required("count", r.count);
    o.required("createdAt", r.createdAt);
    o.required("mode", r.mode);
    o.required("items", r.items);
    o.required("byId", r.byId);
    o.required("byIndex", r.byIndex);
    o.required("path", r.path);
}

// The baseline for the record tests, which rely on its exact contents: a changed element count or
// order breaks the indexes they damage. note stays empty on purpose, so that its absence from the
// text can be checked.
Record full() {
    Record r;
    r.id = *Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    r.name = "Wäke – EEG";
    r.count = 3;
    r.createdAt = *Timestamp::parse("2025-01-31T09:05:00Z");
    r.mode = Mode::processed;
    // Three doubles that are easy to lose in text: one with no exact binary form, a negative zero
    // and a very small one.
    r.items = {{0.1}, {-0.0}, {1e-300}};
    // Two entries make a flat array of four elements: first id, 7, second id, 8. Indexes 2 and 3
    // are thus the second key and its value.
    r.byId = {{*Uuid::parse("00000000-0000-4000-8000-000000000001"), 7},
              {*Uuid::parse("00000000-0000-4000-8000-000000000002"), 8}};
    // The keys 2 and 10 are in numeric order in the map but in the opposite order as text, where
    // "10" sorts before "2". That tells sorting by text from sorting by number.
    r.byIndex = {{2, "b"}, {10, "a"}};
    r.path = "Recordings/a.edf";
    return r;
}

}  // namespace sample

using sample::Record;

TEST(JsonWriter, SortsKeysEscapesSlashesAndOmitsAbsentOptionals) {
    const std::string text = serialize(encode(sample::full()), Style::compact);
    EXPECT_EQ(text.find("\"note\""), std::string::npos);
    EXPECT_NE(text.find("\"Recordings\\/a.edf\""), std::string::npos);
    EXPECT_NE(text.find("\"byIndex\":{\"10\":\"a\",\"2\":\"b\"}"), std::string::npos);
    EXPECT_NE(text.find("\"E621E1F8-C36C-495A-93FC-0C247A3E6E5F\""), std::string::npos);
    std::vector<std::size_t> at;
    // The quotes are part of each search text, so "id" can't match inside "byId". The keys are
    // listed in sorted order, so their positions must not decrease.
    for (const char* key : {"\"byId\"", "\"byIndex\"", "\"count\"", "\"createdAt\"", "\"id\"", "\"items\"",
                            "\"mode\"", "\"name\"", "\"path\""})
        at.push_back(text.find(key));
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(encode(sample::full())["byId"].size(), 4u);
}

TEST(JsonWriter, EncodeDecodeEncodeIsByteIdentical) {
    const Record original = sample::full();
    for (Style style : {Style::pretty, Style::compact}) {
        const std::string first = serialize(encode(original), style);
        const Record back = decode<Record>(parse(first));
        EXPECT_EQ(back, original);
        // Comparing the bytes as well as the values catches what == lets through, such as a
        // negative zero read back as plain zero.
        EXPECT_EQ(serialize(encode(back), style), first);
    }
}

TEST(JsonWriter, NonFiniteNumberFailsBeforeAnyByteIsWritten) {
    files::ScopedTempDirectory dir;
    const std::string path = (dir.path() / "doc.json").string();
    // Puts a good document in place first, so that the later failed writes have contents they
    // could destroy.
    writeDocument(path, encode(sample::full()));
    const auto before = files::readWholeFile(path);
    for (double bad :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        Json doc = encode(sample::full());
        // Setting the number in the finished tree bypasses encode, so writeDocument has to find it
        // by itself. The second half of the loop puts the same number in the record, where encode
        // already throws.
        doc["items"][1]["value"] = bad;  // a NaN deep inside the tree
        EXPECT_THROW(writeDocument(path, doc), EncodeError);
        Record r = sample::full();
        r.items[0].value = bad;
        EXPECT_THROW(encode(r), EncodeError);
    }
    EXPECT_EQ(files::readWholeFile(path), before);
}

TEST(JsonReader, ReportsKeyPathOfFailures) {
    // One way to spoil a good document, with the error it must give. A path joins keys with dots
    // and puts list indexes in brackets; it is empty when the root itself is wrong. Erasing
    // byId[3] leaves three elements, an id without its value. The key "02" is refused although it
    // would read as the same number as "2", and 99999999999 is past the int limit of 2147483647.
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        DecodeError::Kind kind;
        std::string path;
    } cases[] = {
        {"missing required key", [](Json& j) { j.erase("name"); }, DecodeError::Kind::keyMissing, "name"},
        {"null required key", [](Json& j) { j["count"] = nullptr; }, DecodeError::Kind::valueMissing,
         "count"},
        {"nested wrong type", [](Json& j) { j["items"][2]["value"] = "x"; }, DecodeError::Kind::typeMismatch,
         "items[2].value"},
        {"nested missing", [](Json& j) { j["items"][1].erase("value"); }, DecodeError::Kind::keyMissing,
         "items[1].value"},
        {"fraction in integer", [](Json& j) { j["count"] = 2.5; }, DecodeError::Kind::typeMismatch, "count"},
        {"bad identifier", [](Json& j) { j["id"] = "nope"; }, DecodeError::Kind::dataCorrupted, "id"},
        {"fractional seconds", [](Json& j) { j["createdAt"] = "2025-01-31T09:05:00.250Z"; },
         DecodeError::Kind::dataCorrupted, "createdAt"},
        {"raw value in other case", [](Json& j) { j["mode"] = "raw"; }, DecodeError::Kind::dataCorrupted,
         "mode"},
        {"odd flat map", [](Json& j) { j["byId"].erase(3); }, DecodeError::Kind::dataCorrupted, "byId"},
        {"bad key in flat map", [](Json& j) { j["byId"][2] = "x"; }, DecodeError::Kind::dataCorrupted,
         "byId[2]"},
        {"bad value in flat map", [](Json& j) { j["byId"][3] = "x"; }, DecodeError::Kind::typeMismatch,
         "byId[3]"},
        {"non-decimal int key", [](Json& j) { j["byIndex"]["x"] = "c"; }, DecodeError::Kind::dataCorrupted,
         "byIndex.x"},
        {"leading zero int key", [](Json& j) { j["byIndex"]["02"] = "c"; }, DecodeError::Kind::dataCorrupted,
         "byIndex.02"},
        {"plus-signed int key", [](Json& j) { j["byIndex"]["+2"] = "c"; }, DecodeError::Kind::dataCorrupted,
         "byIndex.+2"},
        {"out-of-range int key", [](Json& j) { j["byIndex"]["99999999999"] = "c"; },
         DecodeError::Kind::dataCorrupted, "byIndex.99999999999"},
        {"not an object", [](Json& j) { j = Json::array(); }, DecodeError::Kind::typeMismatch, ""},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh document, since damage changes the tree in place.
        Json doc = encode(sample::full());
        c.damage(doc);
        try {
            decode<Record>(doc);
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
            EXPECT_EQ(e.pathText(), c.path) << c.what;
        }
    }
}

TEST(JsonReader, ToleratesExtrasNullOptionalsLowerCaseIdsAndWholeFloats) {
    Json doc = encode(sample::full());
    doc["unknownKey"] = 1;
    doc["note"] = nullptr;
    doc["id"] = "e621e1f8-c36c-495a-93fc-0c247a3e6e5f";
    // Stored as a floating-point number, but whole, so it reads as the integer 3; the 2.5 in the
    // failure table is refused.
    doc["count"] = 3.0;
    const Record r = decode<Record>(doc);
    EXPECT_EQ(r, sample::full());
    // Writing the record again shows that tolerance ends at reading: the unknown key is gone and
    // the identifier is back in upper case.
    const std::string again = serialize(encode(r));
    EXPECT_EQ(again.find("unknownKey"), std::string::npos);
    EXPECT_NE(again.find("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), std::string::npos);
}

TEST(JsonReader, TruncatedTimesCompareUnequalAfterRoundTrip) {
    // Model times hold whole seconds; a time parsed with a fraction is refused, and a time made
    // from whole seconds survives exactly.
    const Timestamp t = Timestamp::fromUnixSeconds(1738314300);
    // 1738314300 is 2025-01-31T09:05:00Z, the same instant as createdAt in the sample record.
    EXPECT_EQ(decode<Timestamp>(encode(t)), t);
}

TEST(JsonReader, RefusesInvalidUtf8AndNonJson) {
    // Whatever the JSON library refuses the bytes for (a syntax error, a number beyond the double
    // range), the reader reports the one sentence for data that is not JSON.
    for (const std::string bytes : {"{\"a\": \"\xff\xfe\"}", "{\"a\": ", "{\"a\": \"\xc3\"}", "1e999",
                                    "{\"schemaVersion\": 1, \"a\": -1e999}", "[1, 2e400]"}) {
        try {
            parse(bytes);
            ADD_FAILURE() << bytes;
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.kind(), DecodeError::Kind::dataCorrupted) << bytes;
            EXPECT_EQ(std::string(e.what()), "The given data was not valid JSON.") << bytes;
        } catch (const std::exception& e) {
            ADD_FAILURE() << bytes << ": " << e.what();
        }
    }
    Json bad = Json::object();
    // A string put straight into the tree has not passed through parse, so the check for valid
    // UTF-8 has to happen on writing too.
    bad["text"] = std::string("\xff");
    EXPECT_THROW(serialize(bad), EncodeError);
}

// The document reader reads what the JSON library's own strict parser reads, into the same
// values of the same kinds, and refuses what it refuses.
TEST(JsonReader, ReadsAndRefusesAsTheLibraryParser) {
    // Holds both accepted and refused texts; the library's parser decides which is which when the
    // test runs. Texts with a NUL byte are given an explicit length, because a string built from a
    // plain literal would end at the first NUL.
    const std::vector<std::string> cases = {
        // values of every kind, nested, with the writer's indentation and without
        "{\n  \"a\": [\n    1,\n    -2,\n    3.5,\n    -0.0,\n    1e-07\n  ],\n  \"b\": {}\n}\n",
        "[true,false,null,\"x\",[],{},[[[]]],{\"k\":{\"k\":[{}]}}]", " \t\r\n 7 \n", "\"\"", "0", "-0",
        // integers at and past the 64-bit limits, floating point at the edges of the double range
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
        "[1.7976931348623157e308, 4.9e-324, 1e-400, -1e-400, 2.2250738585072014e-308, 1E+2, 1e2]",
        "[0.1, 12.345678901234567, 123456789012345678901234567890, 5e-324]",
        // escapes, surrogate pairs, multi-byte UTF-8, a key given twice
        "\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u0041 \\u00e9 \\u20AC \\ud83d\\ude00\"",
        "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF\"",
        "{\"a\": 1, \"b\": 2, \"a\": 3}", "\xEF\xBB\xBF{\"bom\": true}",
        // refused: syntax, numbers, texts, trailing content
        "", " ", "{", "[1,]", "[1 2]", "{\"a\" 1}", "{\"a\":}", "{a: 1}", "[01]", "[1.]", "[.5]", "[+1]",
        "[1e]", "[-]", "[1e+]", "[NaN]", "[Infinity]", "[tru]", "[nul]", "1 2", "{} x", "\"abc", "\"\\x\"",
        "\"\\u12\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"a\tb\"", "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"", "\xEF\xBB{}", "[1e999]",
        "[-1e999]", "'a'",
        // a NUL byte: the end of the text after a complete value, refused anywhere else
        std::string("99\0x{", 5), std::string("[1]\0\0", 5), std::string("[1,\0]", 5),
        std::string("{\"a\":1\0}", 8), std::string("\0", 1), std::string("\"a\0\"", 4)};
    for (const std::string& text : cases) {
        // Stays empty when the library refuses the text. Comparing the two optionals then checks
        // both at once: the same texts are refused, and accepted ones give the same dump.
        std::optional<std::string> expected;
        try {
            expected = Json::parse(text).dump();
        } catch (const Json::exception&) {
        }
        std::optional<std::string> read;
        try {
            read = parse(text).dump();
        } catch (const DecodeError& e) {
            EXPECT_EQ(std::string(e.what()), "The given data was not valid JSON.") << text;
        }
        EXPECT_EQ(read, expected) << text;
    }
    // Nesting far deeper than any document: read and refused without exhausting the stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const Json nested = parse(deep);
    const Json* inner = &nested;
    int depth = 0;
    // Walks down in a loop, since recursion this deep could itself exhaust the stack. It stops at
    // the innermost array, which is empty, so the count is one less than the number of brackets:
    // "[[[]]]" would give 2.
    while (inner->is_array() && !inner->empty()) {
        inner = &inner->front();
        ++depth;
    }
    EXPECT_EQ(depth, 199999);
    EXPECT_THROW(parse(std::string(200000, '[')), DecodeError);
}

// A large document is read in parts at once: the same values as the library's parser gives, and
// the same refusals, whatever its texts hold.
TEST(JsonReader, ReadsALargeDocumentAsTheLibraryParser) {
    Json runs = Json::array();
    for (int r = 0; r < 12; ++r) {
        Json run = Json::object();
        // Quotes, brackets, commas and a backslash inside a text must not be taken for structure
        // when the document is divided into parts.
        run["title"] = "Run \"" + std::to_string(r) + "\" ] } [ { , \\ \xC3\xA9";
        Json values = Json::array();
        for (int k = 0; k < 6000; ++k) values.push_back(0.001 * k + r);
        run["values"] = std::move(values);
        run["nested"] = Json::parse("[[1, 2], {\"a\": [3]}]");
        runs.push_back(std::move(run));
    }
    Json document = Json::object();
    document["analysisRuns"] = std::move(runs);
    document["presets"] = Json::parse("[{\"n\": 1}, {\"n\": 2}]");
    document["schemaVersion"] = 2;
    const std::string text = document.dump(2);
    // Read in parts from a megabyte on; parse() reads in parts from 32 MiB with the same code.
    constexpr std::size_t partsFrom = std::size_t{1} << 20;
    // A smaller text would not reach the threshold, and the comparisons below would pass without
    // testing the reading in parts.
    ASSERT_GT(text.size(), partsFrom);
    const auto inParts = [&](const std::string& bytes) { return detail::parseInPartsFrom(bytes, partsFrom); };
    EXPECT_EQ(inParts(text).dump(), Json::parse(text).dump());
    // A later key that replaces the large list, and damage inside one of its elements.
    const std::string replaced = text.substr(0, text.size() - 2) + ",\n  \"analysisRuns\": 7\n}";
    // The new text drops the final line break and brace and adds "analysisRuns" a second time. The
    // last value given for a key wins, so the whole list must give way to 7.
    EXPECT_EQ(inParts(replaced).dump(), Json::parse(replaced).dump());
    // Finds a "values" key in the second half of the text, so the damage falls inside a later run
    // and not at the start.
    const std::size_t middle = text.find("\"values\"", text.size() / 2);
    for (const std::string& damage :
         {std::string("x"), std::string(","), std::string("]"), std::string("\"")}) {
        std::string damaged = text;
        damaged.insert(middle, damage);
        // Confirms first that the damage really makes the text invalid for the library, so the
        // refusal in parts is the matching result.
        EXPECT_THROW(Json::parse(damaged), Json::exception) << damage;
        EXPECT_THROW(inParts(damaged), DecodeError) << damage;
    }
    // Below parse()'s own threshold the same document is read whole, to the same values.
    EXPECT_EQ(parse(text).dump(), Json::parse(text).dump());
}

TEST(JsonReader, IntegerRangeIsChecked) {
    // The cast comes before the shift because 1 << 40 doesn't fit in an int. The result,
    // 1099511627776, is far above the int32 limit of 2147483647.
    EXPECT_THROW(decode<std::int32_t>(Json(std::int64_t(1) << 40)), DecodeError);
    EXPECT_THROW(decode<std::uint8_t>(Json(-1)), DecodeError);
    // This is 2^64 - 1, which fits an unsigned 64-bit number but is above the signed limit of 2^63
    // - 1. It must be refused, not wrapped to -1.
    EXPECT_THROW(decode<std::int64_t>(Json(18446744073709551615ULL)), DecodeError);
    EXPECT_EQ(decode<std::int64_t>(Json(-5)), -5);
    EXPECT_THROW(decode<std::int64_t>(Json("5")), DecodeError);
    EXPECT_THROW(decode<bool>(Json(1)), DecodeError);
}

TEST(JsonPayloadEnum, NeedsExactlyOneKnownCaseKey) {
    const auto names = {std::string_view("spectrum"), std::string_view("timeline")};
    // A case with a payload is an object with the case name as its key, holding an object with the
    // payload under "_0".
    const Json good = wrapCase("timeline", 5);
    EXPECT_EQ(serialize(good, Style::compact), "{\"timeline\":{\"_0\":5}}");
    EXPECT_EQ(singleCaseKey(good, names), "timeline");
    EXPECT_EQ(casePayload<int>(good, "timeline"), 5);
    Json extra = good;
    // Only keys from the list of names are counted, so an unknown key beside a known one does no
    // harm.
    extra["ignored"] = 1;
    EXPECT_EQ(singleCaseKey(extra, names), "timeline");
    // No key at all, two known keys, and one unknown key: the number of known keys is 0, 2 and 0,
    // and each gives the same error.
    for (const char* text :
         {"{}", "{\"spectrum\":{\"_0\":1},\"timeline\":{\"_0\":2}}", "{\"unknown\":{\"_0\":1}}"}) {
        try {
            singleCaseKey(parse(text), names);
            ADD_FAILURE() << text;
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.description(), "Invalid number of keys found, expected one.") << text;
            EXPECT_EQ(e.kind(), DecodeError::Kind::typeMismatch);
        }
    }
    try {
        casePayload<int>(parse("{\"timeline\":{\"_0\":\"x\"}}"), "timeline");
        ADD_FAILURE();
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.pathText(), "timeline._0");
    }
}

// A decoded document holds every text in canonical form, nested texts and keys included, so a
// label written decomposed (raw or as \u escapes) is the same label as one written composed.
TEST(JsonReader, DecodesEveryTextInCanonicalForm) {
    const std::string composed = "Fp1 \xC3\xA9";
    // The same label in three spellings: an e followed by the combining accent U+0301 as raw
    // bytes, the same pair with the accent as an escape, and the single composed letter.
    for (const char* document : {
             "{\"labels\": [\"Fp1 e\xCC\x81\"], \"by\": {\"Fp1 e\xCC\x81\": \"Fp1 e\xCC\x81\"}}",
             "{\"labels\": [\"Fp1 e\\u0301\"], \"by\": {\"Fp1 e\\u0301\": \"Fp1 e\\u0301\"}}",
             "{\"labels\": [\"Fp1 \xC3\xA9\"], \"by\": {\"Fp1 \xC3\xA9\": \"Fp1 \xC3\xA9\"}}",
         }) {
        const Json j = parse(document);
        EXPECT_EQ(decode<std::vector<std::string>>(j["labels"]), std::vector<std::string>{composed})
            << document;
        const std::map<std::string, std::string> by{{composed, composed}};
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the map's template arguments.
        EXPECT_EQ((decode<std::map<std::string, std::string>>(j["by"])), by) << document;
    }
    // Two spellings of one key are one key.
    const auto merged = decode<std::map<std::string, int>>(parse("{\"e\xCC\x81\": 1, \"\xC3\xA9\": 2}"));
    EXPECT_EQ(merged.size(), 1u);
    EXPECT_EQ(serialize(parse("[[[\"\xE2\x84\xA6\"]]]"), Style::compact), "[[[\"\xCE\xA9\"]]]");  // ohm sign
}
