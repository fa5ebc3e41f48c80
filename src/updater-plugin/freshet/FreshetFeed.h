#pragma once

// The update feed: one JSON object {"version": "x.y[.z]", "page": "https://…"} of at most 64 KiB,
// fetched under the same rules as every request of the application: HTTPS only (tests may admit
// plain HTTP to the loopback address), no user-info, no redirect followed, TLS errors never
// ignored, no cookies, a time-out.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace freshet {

inline constexpr qsizetype maximumFeedBytes = 64 * 1024;

enum class FeedPolicy { httpsOnly, allowLoopbackHttp };

struct FeedEntry {
    QString version;
    QUrl page;
};

// The feed address of a setting's text, or nothing when it is blank or breaks the rules.
std::optional<QUrl> feedAddress(const QString& text, FeedPolicy policy);
// The entry of a feed's bytes, or nothing when they are not one such object: a version of two
// or three whole numbers and an https page with a host and no user-info.
std::optional<FeedEntry> parseFeed(const QByteArray& bytes);

}  // namespace freshet
