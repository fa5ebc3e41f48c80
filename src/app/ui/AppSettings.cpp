#include "app/ui/AppSettings.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "kit/ui/QtConversions.h"

namespace {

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
                                            QCoreApplication::applicationName())) {}

AppSettings::AppSettings(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, format())) {}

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
}

QString AppSettings::fileName() const {
    std::lock_guard lock(mutex_);
    return settings_->fileName();
}
