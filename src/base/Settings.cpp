/*
 * Typed reads over the stored variant, and a settings store held in a map. Each typed getter calls
 * the virtual value() once and checks which alternative it holds, so an absent key and a value of
 * another type both come back as nullopt. The map's methods each take the mutex for their whole
 * body.
 */
#include "base/Settings.h"

namespace nevo {

std::optional<bool> Settings::boolValue(const std::string& key) const {
    const auto v = value(key);
    if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v);
    return std::nullopt;
}

std::optional<double> Settings::doubleValue(const std::string& key) const {
    const auto v = value(key);
    if (!v) return std::nullopt;
    if (std::holds_alternative<double>(*v)) return std::get<double>(*v);
    // A stored 3 reads as 3.0; integers beyond 2^53 may be rounded.
    if (std::holds_alternative<long long>(*v)) return static_cast<double>(std::get<long long>(*v));
    return std::nullopt;
}

std::optional<long long> Settings::integerValue(const std::string& key) const {
    const auto v = value(key);
    // No conversion in this direction: a stored 3.0 gives nullopt here.
    if (v && std::holds_alternative<long long>(*v)) return std::get<long long>(*v);
    return std::nullopt;
}

std::optional<std::string> Settings::stringValue(const std::string& key) const {
    const auto v = value(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return std::nullopt;
}

std::optional<Settings::Value> InMemorySettings::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The copy is made before the lock is released, so a later setValue or remove cannot affect
    // it.
    return it->second;
}

void InMemorySettings::setValue(const std::string& key, const Value& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

void InMemorySettings::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

}  // namespace nevo
