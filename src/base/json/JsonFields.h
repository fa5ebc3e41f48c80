#pragma once

// Plain records: every member written under its own key and read back with no tolerance.
// The keys are listed once, with their members, and both directions come from the list:
//
//     constexpr auto kLayoutFields = json::fields(json::required("id", &Layout::id),
//                                                 json::optional("note", &Layout::note));
//     void toJson(Json& out, const Layout& value) { out = json::writeFields(value, kLayoutFields); }
//     void fromJson(const Json& in, Layout& value) { json::readFields(in, value, kLayoutFields); }
//
// Writing follows ObjectWriter (keys sorted by the writer, an absent optional omitted, a
// non-finite number refused); reading follows ObjectReader in list order (a missing key or a
// null fails for a required member, a missing key or a null reads as absent for an optional
// one, every failure carries its key), into a fresh record that replaces `value` only when the
// whole object has been read.
//
// A record whose reader gives defaults for missing keys, keeps unknown values, reads older forms
// or checks invariants keeps its hand-written coder.

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/json/Json.h"

namespace nevo::json {

template <class T, class M, bool IsOptional>
struct Field {
    static constexpr bool isOptional = IsOptional;
    std::string_view key;
    M T::*member;
};

// A member that must be present and not null.
template <class T, class M>
constexpr Field<T, M, false> required(std::string_view key, M T::*member) {
    static_assert(!detail::IsOptional<M>::value, "an optional member is listed with json::optional");
    return {key, member};
}

// A std::optional (or OptionalBox) member: omitted when absent, absent when missing or null.
template <class T, class M>
constexpr Field<T, M, true> optional(std::string_view key, M T::*member) {
    static_assert(detail::IsOptional<M>::value, "json::optional lists a std::optional or OptionalBox member");
    return {key, member};
}

template <class... F>
constexpr std::tuple<F...> fields(F... list) {
    return {list...};
}

template <class T, class... F>
Json writeFields(const T& value, const std::tuple<F...>& list) {
    ObjectWriter out;
    std::apply([&](const auto&... f) { (out.put(f.key, value.*(f.member)), ...); }, list);
    return out.take();
}

template <class T, class... F>
void readFields(const Json& in, T& value, const std::tuple<F...>& list) {
    const ObjectReader o(in);
    T v{};
    const auto readOne = [&](const auto& f) {
        if constexpr (std::decay_t<decltype(f)>::isOptional)
            o.optional(f.key, v.*(f.member));
        else
            o.required(f.key, v.*(f.member));
    };
    std::apply([&](const auto&... f) { (readOne(f), ...); }, list);
    value = std::move(v);
}

}  // namespace nevo::json
