#pragma once

// The JSON names a header needs to declare a record's coding,
//     void toJson(nevo::json::Json& out, const T& value);
//     void fromJson(const nevo::json::Json& in, T& value);
// or to pass JSON values through by reference, without the whole JSON library: a source file
// that builds or reads JSON (the `…Json.cpp` coders, the stores, the exports) includes
// base/json/Json.h, which has the coding rules.

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace nevo::json {

using Json = nlohmann::json;

class DecodeError;
class EncodeError;

// A JSON value a record keeps without reading it (a stored part of a version this program does
// not know, written back as it was read). Copies and compares as the value itself; holding it
// needs only this header. Its default is null.
class Opaque {
public:
    Opaque();
    // Implicit: a record's member is set from a value.
    Opaque(const Json& value);
    Opaque(Json&& value);
    Opaque(const Opaque& other);
    Opaque(Opaque&& other) noexcept;
    Opaque& operator=(const Opaque& other);
    Opaque& operator=(Opaque&& other) noexcept;
    ~Opaque();

    // An empty JSON object.
    static Opaque object();

    const Json& get() const;
    Json& get();

    friend bool operator==(const Opaque& a, const Opaque& b);

private:
    std::unique_ptr<Json> value_;  // nullptr: null
};

}  // namespace nevo::json
