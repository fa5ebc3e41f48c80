/*
 * Draws a version string as a small rounded chip and gives QML the markup to show it inside a line
 * of text. inlineTag() registers the image provider, fetches the image to learn its size and puts
 * the cache key into the image's URL. When that URL is loaded, the provider splits the key back
 * into version and appearance and finds the same cached image. One mutex guards the process-wide
 * cache, because Qt may call an image provider outside the GUI thread.
 */
#include "compact/ui/guide/PhoneVersionTag.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QScreen>

#include "compact/ui/kit/PhoneMetricsObject.h"

namespace {

constexpr auto kProvider = "phoneversiontag";
constexpr double kHeight = 18;

QHash<QString, QImage>& cache() {
    static QHash<QString, QImage> images;
    return images;
}
QMutex& cacheLock() {
    static QMutex lock;
    return lock;
}

QFont tagFont() {
    QFont font = PhoneMetricsObject::systemFont(11, 700);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QImage drawTag(const QString& version, bool dark) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = screen ? screen->devicePixelRatio() : 1.0;
    const QFont font = tagFont();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(version);
    // Adds 6 units of padding on each side and rounds up to a whole unit: a text 15.3 wide gives
    // ceil(27.3) = 28.
    const double width = std::ceil(textWidth + 12);
    // The buffer is sized in pixels: at scale 2 a 28 by 18 chip takes 56 by 36. Setting the ratio
    // below lets the painter go on working in logical units.
    QImage image(QSize(qCeil(width * scale), qCeil(kHeight * scale)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (!painter.isActive()) return {};
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, width, kHeight), 5, 5);
    painter.fillPath(shape, dark ? QColor(0x3A, 0x3A, 0x3C) : QColor(0xEE, 0xF1, 0xF6));
    painter.setPen(dark ? QColor(0xB4, 0xB9, 0xC1) : QColor(0x5B, 0x61, 0x6D));
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, width, kHeight), Qt::AlignCenter, version);
    painter.end();
    return image;
}

class TagImages final : public QQuickImageProvider {
public:
    TagImages() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize&) override {
        // "<version>-<dark>"; the version itself may hold hyphens.
        const qsizetype cut = id.lastIndexOf(QLatin1Char('-'));
        // "1.2-beta-true" splits into "1.2-beta" and "true". No hyphen (-1) or an empty version
        // (0) gives a null image.
        if (cut <= 0) return {};
        const QImage image = phoneVersionTagImage(id.left(cut), id.mid(cut + 1) == QLatin1String("true"));
        if (size) *size = image.size();
        return image;
    }
};

}  // namespace

QString phoneVersionTagKey(const QString& version, bool dark) {
    return version + QLatin1Char('-') + (dark ? QStringLiteral("true") : QStringLiteral("false"));
}

QImage phoneVersionTagImage(const QString& version, bool dark) {
    const QString key = phoneVersionTagKey(version, dark);
    // Held while drawing too, so two threads that miss the same tag draw it once and the second
    // finds it in the cache.
    const QMutexLocker locker(&cacheLock());
    if (const auto found = cache().constFind(key); found != cache().constEnd()) return *found;
    QImage image = drawTag(version, dark);
    if (image.isNull()) {
        cache().remove(key);
        return {};
    }
    cache().insert(key, image);
    return image;
}

void PhoneVersionTag::provideImages(QQmlEngine* engine) {
    if (engine && !engine->imageProvider(QString::fromLatin1(kProvider)))
        engine->addImageProvider(QString::fromLatin1(kProvider), new TagImages);
}

QString PhoneVersionTag::inlineTag(const QString& version, bool dark) const {
    provideImages(qmlEngine(this));
    const QImage image = phoneVersionTagImage(version, dark);
    if (image.isNull()) return {};
    // The markup needs logical sizes, so 56 pixels at scale 2 become a width of 28.
    const double scale = image.devicePixelRatio();
    return QStringLiteral("<img src=\"image://%1/%2\" width=\"%3\" height=\"%4\" align=\"middle\">")
        .arg(QString::fromLatin1(kProvider), phoneVersionTagKey(version, dark).toHtmlEscaped())
        .arg(qRound(image.width() / scale))
        .arg(qRound(image.height() / scale));
}

#include "moc_PhoneVersionTag.cpp"
