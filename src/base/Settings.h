#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace nevo {

// The user's settings (the app keeps them in QSettings; tests use InMemorySettings).
// A key that was never set reads as absent, so callers apply their own defaults.
class Settings {
public:
    using Value = std::variant<bool, long long, double, std::string>;
    virtual ~Settings() = default;
    virtual std::optional<Value> value(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, const Value& value) = 0;
    virtual void remove(const std::string& key) = 0;

    std::optional<bool> boolValue(const std::string& key) const;
    std::optional<double> doubleValue(const std::string& key) const;  // integers read as doubles too
    std::optional<long long> integerValue(const std::string& key) const;
    std::optional<std::string> stringValue(const std::string& key) const;
};

class InMemorySettings final : public Settings {
public:
    std::optional<Value> value(const std::string& key) const override;
    void setValue(const std::string& key, const Value& value) override;
    void remove(const std::string& key) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
};

}  // namespace nevo
