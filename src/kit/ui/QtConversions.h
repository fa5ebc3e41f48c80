#pragma once

// The conversions between the core's values and Qt's, in one place: texts (the core's are UTF-8),
// identifiers (an id crosses into Qt as a QUuid and back as a nevo::Uuid; a text form only where
// a text is what is shown or stored), times, paths and lists. An absent value crosses as Qt's
// empty or null one (an empty QString, a null QUuid, an invalid QVariant) and back.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"

namespace nevo::qt {

// ---- texts ----

inline QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline QString text(const std::string& utf8) {
    return text(std::string_view(utf8));
}
inline QString text(const char* utf8) {
    return text(std::string_view(utf8));
}
// Empty for none.
inline QString text(const std::optional<std::string>& utf8) {
    return utf8 ? text(*utf8) : QString();
}
// Invalid (undefined in QML) for none.
inline QVariant optionalText(const std::optional<std::string>& utf8) {
    return utf8 ? QVariant(text(*utf8)) : QVariant();
}
inline std::string stdText(const QString& text) {
    return text.toStdString();
}
// None for an empty text.
inline std::optional<std::string> optionalStdText(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
}
// None for an invalid or null variant (undefined or null in QML), else its text.
inline std::optional<std::string> optionalStdText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString().toStdString();
}

inline QStringList textList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& t : texts) list.append(text(t));
    return list;
}
// Any other range of texts (a set), in its order.
template <class Texts>
QStringList textList(const Texts& texts) {
    QStringList list;
    for (const auto& t : texts) list.append(text(t));
    return list;
}
inline std::vector<std::string> stdTexts(const QStringList& texts) {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& t : texts) list.push_back(t.toStdString());
    return list;
}

// ---- identifiers ----

inline QUuid quuid(const Uuid& id) {
    const auto& b = id.bytes();
    return QUuid(
        static_cast<uint>(b[0]) << 24 | static_cast<uint>(b[1]) << 16 | static_cast<uint>(b[2]) << 8 | b[3],
        static_cast<ushort>(b[4] << 8 | b[5]), static_cast<ushort>(b[6] << 8 | b[7]), b[8], b[9], b[10],
        b[11], b[12], b[13], b[14], b[15]);
}
// Null for none.
inline QUuid quuid(const std::optional<Uuid>& id) {
    return id ? quuid(*id) : QUuid();
}
// None for the null QUuid.
inline std::optional<Uuid> uuid(const QUuid& id) {
    if (id.isNull()) return std::nullopt;
    std::array<std::uint8_t, 16> b{};
    b[0] = static_cast<std::uint8_t>(id.data1 >> 24);
    b[1] = static_cast<std::uint8_t>(id.data1 >> 16);
    b[2] = static_cast<std::uint8_t>(id.data1 >> 8);
    b[3] = static_cast<std::uint8_t>(id.data1);
    b[4] = static_cast<std::uint8_t>(id.data2 >> 8);
    b[5] = static_cast<std::uint8_t>(id.data2);
    b[6] = static_cast<std::uint8_t>(id.data3 >> 8);
    b[7] = static_cast<std::uint8_t>(id.data3);
    std::copy(std::begin(id.data4), std::end(id.data4), b.begin() + 8);
    return Uuid(b);
}
// An identifier written as text (either letter case, braces allowed); none for any other text.
inline std::optional<Uuid> uuid(const QString& text) {
    QStringView view = QStringView(text).trimmed();
    if (view.startsWith(QLatin1Char('{')) && view.endsWith(QLatin1Char('}')))
        view = view.mid(1, view.size() - 2);
    return Uuid::parse(view.toString().toStdString());
}
// The identifier's text (upper case, no braces), for keys and files; empty for none.
inline QString idText(const Uuid& id) {
    return text(id.text());
}
inline QString idText(const std::optional<Uuid>& id) {
    return id ? idText(*id) : QString();
}
inline QList<QUuid> quuids(const std::vector<Uuid>& ids) {
    QList<QUuid> list;
    list.reserve(static_cast<qsizetype>(ids.size()));
    for (const Uuid& id : ids) list.append(quuid(id));
    return list;
}

// ---- times and paths ----

// "YYYY-MM-DDTHH:MM:SSZ".
inline QString timeText(const Timestamp& time) {
    return text(time.text());
}
inline QVariant optionalTime(const std::optional<Timestamp>& time) {
    return time ? QVariant(timeText(*time)) : QVariant();
}
inline std::filesystem::path path(const QString& text) {
    return std::filesystem::path(text.toStdString());
}
inline QString pathText(const std::filesystem::path& path) {
    return text(path.string());
}

}  // namespace nevo::qt
