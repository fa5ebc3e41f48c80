#pragma once

// Enums with a raw text, declared once.
//
// An enum takes part by declaring its cases and their texts in one table, next to the enum:
//
//     enum class AnnotationKind { note, event, artifact };
//     NEVO_ENUM_TEXTS(AnnotationKind, {AnnotationKind::note, "Note"},
//                     {AnnotationKind::event, "Event"}, {AnnotationKind::artifact, "Artifact"})
//
// which defines `enumTexts(AnnotationKind)` (the table, found by argument-dependent lookup) and
// the usual pair
//     std::string_view toRaw(AnnotationKind);
//     bool fromRaw(std::string_view, AnnotationKind&);   // false for an unknown text
// as inline functions reading the table, so the JSON coding (base/json) and every caller keep
// calling toRaw/fromRaw. enums::allCases<E>() lists the cases in table order and
// enums::parse<E>(text) is the optional-returning form of fromRaw; enums::rawPairs<E>() gives
// the table as (case, text) pairs.
//
// The table is 1:1: each case once, each text once (checked at compile time). A reader that
// accepts more than the table (an alias, a legacy spelling, a default for an unknown text)
// keeps its own fromRaw and uses the table for the rest.
//
// The macro is used at namespace scope in the namespace of the enum (for an enum nested in a
// class, the namespace of the class), after the enum is complete.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace nevo {

template <class E>
struct EnumText {
    E value;
    std::string_view text;
};

namespace enums {

template <class E>
concept Tabled = std::is_enum_v<E> && requires(E e) {
    enumTexts(e);
};

template <Tabled E>
constexpr auto table() {
    return enumTexts(E{});
}

// Each case once and each text once, and no empty text.
template <class E, std::size_t N>
constexpr bool isOneToOne(const std::array<EnumText<E>, N>& cases) {
    for (std::size_t i = 0; i < N; ++i) {
        if (cases[i].text.empty()) return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (cases[i].value == cases[j].value || cases[i].text == cases[j].text) return false;
    }
    return true;
}

// The text of a case; empty for a value outside the table.
template <Tabled E>
constexpr std::string_view toRaw(E value) {
    for (const auto& c : table<E>())
        if (c.value == value) return c.text;
    return {};
}

// The case whose text is exactly `text`; `out` unchanged and false for any other text.
template <Tabled E>
constexpr bool fromRaw(std::string_view text, E& out) {
    for (const auto& c : table<E>()) {
        if (c.text == text) {
            out = c.value;
            return true;
        }
    }
    return false;
}

template <Tabled E>
constexpr std::optional<E> parse(std::string_view text) {
    E value{};
    if (!fromRaw(text, value)) return std::nullopt;
    return value;
}

// Every case, in table order.
template <Tabled E>
constexpr auto allCases() {
    constexpr auto cases = table<E>();
    std::array<E, cases.size()> out{};
    for (std::size_t i = 0; i < cases.size(); ++i) out[i] = cases[i].value;
    return out;
}

// The table as (case, text) pairs, for callers that list both.
template <Tabled E>
constexpr auto rawPairs() {
    constexpr auto cases = table<E>();
    std::array<std::pair<E, std::string_view>, cases.size()> out{};
    for (std::size_t i = 0; i < cases.size(); ++i) out[i] = {cases[i].value, cases[i].text};
    return out;
}

}  // namespace enums
}  // namespace nevo

// The table alone (for an enum whose toRaw/fromRaw stay hand-written around it).
#define NEVO_ENUM_TABLE(E, ...)                                   \
    constexpr auto enumTexts(E) {                                 \
        return std::to_array<::nevo::EnumText<E>>({__VA_ARGS__}); \
    }                                                             \
    static_assert(::nevo::enums::isOneToOne(enumTexts(E{})), "each case and each text once")

// The table and toRaw/fromRaw read from it.
#define NEVO_ENUM_TEXTS(E, ...)                                   \
    constexpr auto enumTexts(E) {                                 \
        return std::to_array<::nevo::EnumText<E>>({__VA_ARGS__}); \
    }                                                             \
    inline std::string_view toRaw(E value) {                      \
        return ::nevo::enums::toRaw(value);                       \
    }                                                             \
    inline bool fromRaw(std::string_view raw, E& value) {         \
        return ::nevo::enums::fromRaw(raw, value);                \
    }                                                             \
    static_assert(::nevo::enums::isOneToOne(enumTexts(E{})), "each case and each text once")
