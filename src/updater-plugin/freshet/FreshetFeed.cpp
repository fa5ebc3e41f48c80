/*
 * Decides which feed addresses may be fetched and turns a fetched body into a version and a page
 * address. Both paths share one address test and give nothing at the first rule broken, so a
 * caller never gets a partly checked entry.
 */
#include "updater-plugin/freshet/FreshetFeed.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace freshet {

namespace {

bool isLoopback(const QUrl& url) {
    const QHostAddress host(url.host());
    return host == QHostAddress(QHostAddress::LocalHost) || host == QHostAddress(QHostAddress::LocalHostIPv6);
}

bool isPlainAddress(const QUrl& url) {
    return url.isValid() && !url.isRelative() && !url.host().isEmpty() && url.userInfo().isEmpty();
}

}  // namespace

std::optional<QUrl> feedAddress(const QString& text, FeedPolicy policy) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!isPlainAddress(url)) return std::nullopt;
    if (url.scheme() == QLatin1String("https")) return url;
    if (url.scheme() == QLatin1String("http") && policy == FeedPolicy::allowLoopbackHttp && isLoopback(url))
        return url;
    return std::nullopt;
}

std::optional<FeedEntry> parseFeed(const QByteArray& bytes) {
    // Checked before parsing, so an oversized body costs no JSON work.
    if (bytes.size() > maximumFeedBytes) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QStringLiteral("version"));
    const QJsonValue page = object.value(QStringLiteral("page"));
    if (!version.isString() || !page.isString()) return std::nullopt;
    // Accepts 1.2 and 1.2.3 but not 1 or 1.2.3.4. Nine digits at most keep each number well within
    // the long long that the version comparison parses into.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}\\.[0-9]{1,9}(\\.[0-9]{1,9})?$"));
    if (!pattern.match(version.toString()).hasMatch()) return std::nullopt;
    const QUrl url(page.toString(), QUrl::StrictMode);
    if (!isPlainAddress(url) || url.scheme() != QLatin1String("https")) return std::nullopt;
    return FeedEntry{version.toString(), url};
}

}  // namespace freshet
