#include "app/ui/AppSettings.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/Files.h"
#include "kit/ui/QtConversions.h"

namespace {

// The settings file is private: its folder is made 0700 and the file made, empty, at 0600 before
// QSettings first writes it (its atomic save keeps the mode of the file it replaces), and held to
// 0600 after each write. `ownFolder`: the folder is the application's own (the standard place), so
// one an older version made wider is narrowed too.
void keepPrivate(const QString& fileName, bool ownFolder) {
    const std::filesystem::path file(fileName.toStdString());
    try {
        nevo::files::createPrivateFolders(file.parent_path());
    } catch (const nevo::files::FileError&) {
        return;  // QSettings reports what it cannot write
    }
    if (ownFolder) ::chmod(file.parent_path().c_str(), 0700);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
    ::chmod(file.c_str(), 0600);
}

// Integers are written as JSON integers and doubles always with a fraction or exponent, so the
// reader can tell a whole-numbered double from an integer.
bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty()) return true;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue v = it.value();
        if (v.isBool()) {
            map.insert(it.key(), v.toBool());
        } else if (v.isString()) {
            map.insert(it.key(), v.toString());
        } else if (v.isObject() && v.toObject().value(QStringLiteral("double")).isDouble()) {
            map.insert(it.key(), v.toObject().value(QStringLiteral("double")).toDouble());
        } else if (v.isDouble()) {
            map.insert(it.key(), static_cast<qlonglong>(v.toInteger()));
        }
    }
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QVariant& v = it.value();
        switch (v.typeId()) {
            case QMetaType::Bool:
                object.insert(it.key(), v.toBool());
                break;
            case QMetaType::LongLong:
            case QMetaType::Int:
                object.insert(it.key(), static_cast<qint64>(v.toLongLong()));
                break;
            case QMetaType::Double:
                object.insert(it.key(), QJsonObject{{QStringLiteral("double"), v.toDouble()}});
                break;
            default:
                object.insert(it.key(), v.toString());
                break;
        }
    }
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

}  // namespace

QSettings::Format AppSettings::format() {
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return registered;
}

AppSettings::AppSettings()
    : settings_(std::make_unique<QSettings>(format(), QSettings::UserScope,
                                            QCoreApplication::organizationName(),
                                            QCoreApplication::applicationName())) {
    // The organisation's folder is the application's own; a folder of another name (no
    // organisation set) is left as it is.
    const QString organisation = QCoreApplication::organizationName();
    ownFolder_ = !organisation.isEmpty() &&
                 std::filesystem::path(settings_->fileName().toStdString()).parent_path().filename() ==
                     organisation.toStdString();
    keepPrivate(settings_->fileName(), ownFolder_);
}

AppSettings::AppSettings(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, format())) {
    keepPrivate(settings_->fileName(), ownFolder_);
}

std::optional<nevo::Settings::Value> AppSettings::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const QVariant v = settings_->value(QString::fromStdString(key));
    switch (v.typeId()) {
        case QMetaType::Bool:
            return Value{v.toBool()};
        case QMetaType::Int:
        case QMetaType::LongLong:
            return Value{static_cast<long long>(v.toLongLong())};
        case QMetaType::Double:
            return Value{v.toDouble()};
        case QMetaType::QString:
            return Value{nevo::qt::stdText(v.toString())};
        default:
            return std::nullopt;
    }
}

void AppSettings::setValue(const std::string& key, const Value& value) {
    std::lock_guard lock(mutex_);
    const QString k = QString::fromStdString(key);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                settings_->setValue(k, QString::fromStdString(v));
            else if constexpr (std::is_same_v<T, long long>)
                settings_->setValue(k, static_cast<qlonglong>(v));
            else
                settings_->setValue(k, v);
        },
        value);
}

void AppSettings::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    settings_->remove(QString::fromStdString(key));
}

void AppSettings::sync() {
    std::lock_guard lock(mutex_);
    settings_->sync();
    keepPrivate(settings_->fileName(), ownFolder_);
}

QString AppSettings::fileName() const {
    std::lock_guard lock(mutex_);
    return settings_->fileName();
}
