/*
 * Checks the tables that pair enum cases with texts, and the field lists that turn a struct into
 * JSON and back. The sample types declare one table per enum and one field list, and the struct's
 * enum members are coded through those tables. The tests cover both directions, the order of cases
 * and keys, and failures, which must name the place in the document and leave the target as it
 * was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumTable.h"
#include "base/json/Json.h"
#include "base/json/JsonFields.h"

using namespace nevo;

namespace sample::inner {

enum class Shade { light, dark, dim };
// The rows are in another order than the enumerators (dark, light, dim against light, dark, dim),
// so a check on order can tell which of the two is used.
NEVO_ENUM_TEXTS(Shade, {Shade::dark, "Dark"}, {Shade::light, "Light"}, {Shade::dim, "Dim / grey"});

struct Holder {
    enum class Side { left, right };
};
NEVO_ENUM_TEXTS(Holder::Side, {Holder::Side::left, "L"}, {Holder::Side::right, "R"});

struct Swatch {
    std::string name;
    double level = 0;
    Shade shade = Shade::light;
    std::optional<std::int64_t> count;
    std::vector<Holder::Side> sides;
    bool operator==(const Swatch&) const = default;
};

// List order is the order of reading, and so decides which of several failures is reported.
// Written keys are sorted instead. Only "count" may be missing.
constexpr auto kSwatchFields =
    json::fields(json::required("name", &Swatch::name), json::required("level", &Swatch::level),
                 json::required("shade", &Swatch::shade), json::optional("count", &Swatch::count),
                 json::required("sides", &Swatch::sides));
// The JSON templates find this function and fromJson through the namespace of Swatch, so both must
// stay beside the type.
void toJson(json::Json& out, const Swatch& value) {
    out = json::writeFields(value, kSwatchFields);
}
void fromJson(const json::Json& in, Swatch& value) {
    json::readFields(in, value, kSwatchFields);
}

}  // namespace sample::inner

using sample::inner::Holder;
using sample::inner::Shade;
using sample::inner::Swatch;

TEST(EnumTable, TextsBothWaysInTableOrder) {
    static_assert(enums::allCases<Shade>() == std::array{Shade::dark, Shade::light, Shade::dim});
    static_assert(enums::toRaw(Shade::dim) == "Dim / grey");
    EXPECT_EQ(toRaw(Shade::light), "Light");
    EXPECT_EQ(toRaw(Holder::Side::right), "R");
    // 17 is a valid value of the enum, whose underlying type is int, but no row has it. toRaw must
    // cope with that.
    EXPECT_EQ(toRaw(static_cast<Shade>(17)), "");
    EXPECT_EQ(enums::parse<Holder::Side>("L"), Holder::Side::left);
    const auto pairs = enums::rawPairs<Shade>();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[2].first, Shade::dim);
    EXPECT_EQ(pairs[2].second, "Dim / grey");

    // Only the exact text reads; anything else leaves the value as it was.
    for (const std::string_view text : {"", "dark", "Dark ", " Dark", "DARK", "Dim", "L"}) {
        // Starts at dim, which none of the texts spells in full, so a stray write of dark or light
        // would show. "L" is a good text, but in the table of Holder::Side.
        Shade s = Shade::dim;
        EXPECT_FALSE(fromRaw(text, s)) << text;
        EXPECT_EQ(s, Shade::dim) << text;
        EXPECT_EQ(enums::parse<Shade>(text), std::nullopt) << text;
    }
    Shade s = Shade::light;
    EXPECT_TRUE(fromRaw("Dark", s));
    EXPECT_EQ(s, Shade::dark);
}

TEST(EnumTable, OneToOneCheckRefusesRepeatsAndEmptyTexts) {
    using E = EnumText<Shade>;
    // Passes although dim has no row: the check looks for repeats and empty texts, not for cases
    // left out.
    static_assert(enums::isOneToOne(std::array{E{Shade::dark, "a"}, E{Shade::light, "b"}}));
    // With a repeated text, reading "a" could mean either case.
    static_assert(!enums::isOneToOne(std::array{E{Shade::dark, "a"}, E{Shade::light, "a"}}));
    // With a repeated case, writing dark could give either text.
    static_assert(!enums::isOneToOne(std::array{E{Shade::dark, "a"}, E{Shade::dark, "b"}}));
    static_assert(!enums::isOneToOne(std::array{E{Shade::dark, ""}}));
}

TEST(EnumTable, JsonCodingUsesTheTextAndRefusesAnUnknownOne) {
    EXPECT_EQ(json::encode(Shade::dim), json::Json("Dim / grey"));
    EXPECT_EQ(json::decode<Shade>(json::Json("Light")), Shade::light);
    try {
        (void)json::decode<std::vector<Shade>>(json::Json::parse(R"(["Dark", "dark"])"));
        FAIL() << "an unknown raw text decoded";
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::dataCorrupted);
        // The first element reads well and the second differs only in its capital, so the path
        // holds the zero-based index 1.
        EXPECT_EQ(e.pathText(), "[1]");
    }
    EXPECT_THROW((void)json::decode<Shade>(json::Json(3)), json::DecodeError);
}

TEST(JsonFields, WritesSortedKeysAndOmitsAnAbsentOptional) {
    Swatch swatch{"a/b", 0.5, Shade::dark, std::nullopt, {Holder::Side::right, Holder::Side::left}};
    // "level" comes before "name" although the list has them the other way round, the slash is
    // escaped, and the absent count leaves no key at all, not a null.
    EXPECT_EQ(json::serialize(json::encode(swatch), json::Style::compact),
              R"({"level":0.5,"name":"a\/b","shade":"Dark","sides":["R","L"]})");
    swatch.count = 4;
    const std::string bytes = json::serialize(json::encode(swatch), json::Style::compact);
    EXPECT_EQ(bytes, R"({"count":4,"level":0.5,"name":"a\/b","shade":"Dark","sides":["R","L"]})");
    const auto back = json::decode<Swatch>(json::parse(bytes));
    EXPECT_EQ(back, swatch);
    // Encoding the decoded value again must give the same bytes, so a round trip changes neither
    // the value nor its written form.
    EXPECT_EQ(json::serialize(json::encode(back), json::Style::compact), bytes);

    // JSON has no number for infinity, so writing must fail rather than produce a document that
    // can't be read back.
    swatch.level = std::numeric_limits<double>::infinity();
    EXPECT_THROW((void)json::serialize(json::encode(swatch)), json::EncodeError);
}

TEST(JsonFields, ReadingFailsAtTheKeyAndLeavesTheTargetUnchanged) {
    struct Case {
        const char* document;
        json::DecodeError::Kind kind;
        const char* path;
    };
    // A required key that is null is told apart from one that is missing, the string "1" is not
    // converted to a number, and 1.5 is not rounded to fit an integer.
    const Case cases[] = {
        {R"({"level":1,"shade":"Dark","sides":[]})", json::DecodeError::Kind::keyMissing, "name"},
        {R"({"name":null,"level":1,"shade":"Dark","sides":[]})", json::DecodeError::Kind::valueMissing,
         "name"},
        {R"({"name":"n","level":"1","shade":"Dark","sides":[]})", json::DecodeError::Kind::typeMismatch,
         "level"},
        {R"({"name":"n","level":1,"shade":"Dark","sides":["R","X"]})", json::DecodeError::Kind::dataCorrupted,
         "sides[1]"},
        {R"({"name":"n","level":1,"shade":"Dark","sides":[],"count":1.5})",
         json::DecodeError::Kind::typeMismatch, "count"},
        // Keys are read in list order: the first failure reported is the earliest listed key.
        {R"({"level":"x","shade":"Dark"})", json::DecodeError::Kind::keyMissing, "name"},
    };
    for (const auto& c : cases) {
        // Every field that the documents could set starts with a different value, so a partial
        // read shows. With sides ["R","X"], name, level and shade have read well before "X" fails,
        // yet the target must still hold "kept", 2 and dim.
        Swatch target{"kept", 2, Shade::dim, 9, {}};
        const Swatch before = target;
        try {
            json::decodeInto(json::parse(c.document), target);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.document;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.document;
            EXPECT_EQ(e.pathText(), c.path) << c.document;
        }
        EXPECT_EQ(target, before) << c.document;
    }

    // An optional member reads as absent when missing or null.
    for (const char* document : {R"({"name":"n","level":1,"shade":"Dim / grey","sides":[]})",
                                 R"({"name":"n","level":1,"shade":"Dim / grey","sides":[],"count":null})"}) {
        // Starts with a count and one side, so the read must clear the 9 and replace the list, not
        // just skip the absent key or append to what is there.
        Swatch target{"kept", 2, Shade::dark, 9, {Holder::Side::left}};
        json::decodeInto(json::parse(document), target);
        EXPECT_EQ(target, (Swatch{"n", 1, Shade::dim, std::nullopt, {}})) << document;
    }
}
