#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <mutex>

#include "base/Settings.h"

// The user's settings kept by QSettings. The file is JSON with the values' own types (true stays
// a truth value, 4 an integer, "4" a text), so a flag written in one session reads back as a flag
// in the next; the INI format would hand every value back as text. The file is 0600 and the
// folder it makes for it 0700.
class AppSettings final : public nevo::Settings {
public:
    // The user's settings file of the application (organisation and application names of the
    // running QCoreApplication).
    AppSettings();
    // A settings file at `filePath` (tests and test tools).
    explicit AppSettings(const QString& filePath);

    std::optional<Value> value(const std::string& key) const override;
    void setValue(const std::string& key, const Value& value) override;
    void remove(const std::string& key) override;
    // Writes pending changes to the file now (QSettings also writes them on its own, later).
    void sync();
    QString fileName() const;

    // The registered QSettings format of these files.
    static QSettings::Format format();

private:
    mutable std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
    bool ownFolder_ = false;  // the standard place, whose folder is the application's own
};
