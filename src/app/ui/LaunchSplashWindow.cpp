/*
 * Shows the launch splash: the still card is painted into one image, handed to QML through an
 * image provider, and only two window properties change after that. show() makes the window,
 * starts the timeline and waits briefly for a first frame; tick() then copies the timeline's
 * current frame to the window about every 16 ms. The launch curtain's takeAway signal completes
 * the timeline, and the tick that finds it closed stops the timer and lets the window and the
 * provider go. An instance whose splash has gone does not show another.
 */
#include "app/ui/LaunchSplashWindow.h"

#include <algorithm>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QRadialGradient>
#include <QScreen>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QTextOption>

#include "app/ui/LaunchCurtainObject.h"
#include "kit/ui/QmlModuleFiles.h"

namespace {

constexpr const char* providerName = "launchsplash";

// Hands the QML the one card bitmap, drawn before the window is made.
class CardProvider : public QQuickImageProvider {
public:
    explicit CardProvider(QImage card)
        : QQuickImageProvider(QQuickImageProvider::Image), card_(std::move(card)) {}
    // The id and the requested size are ignored: every request gets the same bitmap, and `size`
    // reports its real pixels. Returning the QImage shares its pixels and copies none.
    QImage requestImage(const QString&, QSize* size, const QSize&) override {
        if (size) *size = card_.size();
        return card_;
    }

private:
    QImage card_;
};

QColor srgb(double r, double g, double b, double a = 1) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                            static_cast<float>(a));
}

QFont font(qreal points, int weight = QFont::Normal, qreal spacing = 0) {
    // The card is painted at 96 dots per inch, where a point of the layout (one device-independent
    // pixel) is three quarters of a typographic point.
    QFont f = QGuiApplication::font();
    // For example 40 becomes 30 typographic points, and 30 / 72 * 96 is 40 pixels again.
    f.setPointSizeF(points * 0.75);
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

// Draws wrapped text from (x, y) within `width`, with `lineSpacing` between lines; returns the
// height used.
qreal drawWrapped(QPainter& p, const QString& text, const QFont& f, qreal x, qreal y, qreal width,
                  qreal lineSpacing) {
    QTextLayout layout(text, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += line.height() + lineSpacing;
    }
    layout.endLayout();
    layout.draw(&p, QPointF(x, y));
    // The loop adds the spacing after the last line too, so it is taken off here: two lines of 20
    // with spacing 3 leave `top` at 46, and 43 is returned.
    return top - lineSpacing;
}

}  // namespace

// An empty `clock` falls back to the real one; all timeline times come from clock_, so a caller
// that passes its own decides how time runs.
LaunchSplashWindow::LaunchSplashWindow(std::function<Clock::time_point()> clock, QObject* parent)
    : QObject(parent), clock_(clock ? std::move(clock) : [] { return Clock::now(); }) {
    ticker_.setInterval(16);
    connect(&ticker_, &QTimer::timeout, this, &LaunchSplashWindow::tick);
}

LaunchSplashWindow::~LaunchSplashWindow() {
    // The window has no parent to delete it. After tick() has closed it the pointer is null, and
    // deleteLater() does the work instead.
    if (window_) delete window_.data();
}

bool LaunchSplashWindow::shouldShow(const QStringList& arguments) {
    std::vector<std::string> texts;
    for (const QString& argument : arguments) texts.push_back(argument.toStdString());
    // The views point into `texts`, so they are made only once that vector has stopped growing,
    // and it has to live until the call below returns.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    // Only the presence of the variable counts: one set to an empty text is set as well.
    return nevo::app::shouldShowSplash(views,
                                       qEnvironmentVariableIsSet(nevo::app::splashTestVariable.data()));
}

QImage LaunchSplashWindow::drawCard(const QString& versionText, qreal scale) {
    // The image is measured in device pixels, while everything below is laid out in card units and
    // enlarged by p.scale(); at scale 2 a line one unit wide covers two pixels.
    QImage image(QSize(cardWidth, cardHeight) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 3780 dots per metre are 96 per inch (96 / 0.0254 = 3779.5), the density font() reckons with.
    // Without it the text size would follow the screen's density.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    const QRectF card(0, 0, cardWidth, cardHeight);
    QPainterPath outline;
    outline.addRoundedRect(card, 18, 18);
    // Everything up to the rim is cut to the rounded corners, so the corners of the image stay
    // transparent.
    p.setClipPath(outline);

    // The ground: a deep blue glow towards the right.
    QRadialGradient ground(QPointF(0.74 * cardWidth, 0.48 * cardHeight), 330);
    ground.setColorAt(0, srgb(0.075, 0.125, 0.24));
    ground.setColorAt(1, srgb(0.027, 0.039, 0.07));
    p.fillRect(card, ground);

    // The grid every 28 points, fading away from the right-hand middle.
    QImage grid(image.size(), QImage::Format_ARGB32_Premultiplied);
    // The grid needs a layer of its own: DestinationIn multiplies what is already there by the
    // mask's alpha, and on the card itself it would fade the ground too. A new QImage is
    // uninitialised, hence the fill.
    grid.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn onto the card.
        QPainter g(&grid);
        g.scale(scale, scale);
        g.setPen(QPen(srgb(0.35, 0.51, 1.0, 0.07), 1));
        for (int x = 0; x <= cardWidth; x += 28) g.drawLine(QPointF(x, 0), QPointF(x, cardHeight));
        for (int y = 0; y <= cardHeight; y += 28) g.drawLine(QPointF(0, y), QPointF(cardWidth, y));
        QRadialGradient mask(QPointF(0.75 * cardWidth, 0.5 * cardHeight), 360);
        mask.setColorAt(0, Qt::black);
        mask.setColorAt(1, Qt::transparent);
        g.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        g.fillRect(card, mask);
    }
    p.save();
    // The layer is already in device pixels; with the scale still on, it would be enlarged a
    // second time.
    p.resetTransform();
    p.drawImage(0, 0, grid);
    p.restore();

    // The mark, side 420 from (280, 20), cut by the card's edges.
    QSvgRenderer mark(
        nevo::qt::qmlModuleFile(QStringLiteral("Nevoscan.App"), QStringLiteral("images/LogoMark.svg")));
    // A mark that cannot be read is left out, and the rest of the card is drawn as usual.
    if (mark.isValid()) {
        const qreal side = 420;
        const QSizeF natural = mark.defaultSize();
        // The box is 420 by about 358.6. A mark of just that ratio fills it and is centred in the
        // square of side 420, so its top lies (420 - 358.6) / 2 = 30.7 below 20, at about 50.7.
        QSizeF box(side, side * 0.8537277479892761);
        const QSizeF fitted = natural.scaled(box, Qt::KeepAspectRatio);
        mark.render(&p, QRectF(280 + (side - fitted.width()) / 2, 20 + (side - fitted.height()) / 2,
                               fitted.width(), fitted.height()));
    }

    // The texts.
    p.setPen(Qt::white);
    const QFont nameFont = font(40, QFont::Bold, -0.6);
    const QFontMetricsF nameMetrics(nameFont);
    p.setFont(nameFont);
    // `y` is the top of the next text. drawText() wants the baseline, so each call adds the font's
    // ascent.
    qreal y = 54;
    p.drawText(QPointF(44, y + nameMetrics.ascent()), QStringLiteral("EEG Nevoscan"));
    y += nameMetrics.height() + 8;
    const QFont versionFont = font(14);
    const QFontMetricsF versionMetrics(versionFont);
    p.setFont(versionFont);
    p.setPen(srgb(1, 1, 1, 0.62));
    // An empty version text still takes up its line, so the sentence below keeps its place.
    if (!versionText.isEmpty()) p.drawText(QPointF(44, y + versionMetrics.ascent()), versionText);
    y += versionMetrics.height() + 18;
    p.setPen(srgb(1, 1, 1, 0.82));
    drawWrapped(p, QStringLiteral("Review EEG and run research analyses, on your computer."), font(16), 44, y,
                280, 3);

    const QFont small = font(12.5);
    p.setFont(small);
    p.setPen(srgb(1, 1, 1, 0.62));
    p.drawText(QPointF(44, 325 + QFontMetricsF(small).ascent()), QStringLiteral("Opening the Library…"));
    // Only the empty track belongs to the still card; progress reaches the window as fillScale in
    // tick().
    QPainterPath track;
    track.addRoundedRect(QRectF(44, 351, 220, 3), 1.5, 1.5);
    p.fillPath(track, srgb(1, 1, 1, 0.12));
    const QFont notice = font(11);
    p.setFont(notice);
    p.setPen(srgb(1, 1, 1, 0.40));
    p.drawText(QPointF(44, 369 + QFontMetricsF(notice).ascent()),
               QStringLiteral("EEG Nevoscan, for research and education, not a medical device"));

    // The card's rim.
    p.setClipping(false);
    // Half a unit inside the edge, the pen of width 1 covers exactly the outermost unit of the
    // card; the radius shrinks with it from 18 to 17.5.
    QPainterPath rim;
    rim.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 17.5, 17.5);
    p.setPen(QPen(srgb(1, 1, 1, 0.06), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rim);
    return image;
}

bool LaunchSplashWindow::show(QQmlEngine& engine, const QString& versionText,
                              const std::function<void()>& whileWaiting) {
    // Refused while a splash is up and after one has gone. A failed creation sets neither, so
    // show() may then be called again.
    if (window_ || gone_) return false;
    // The card at the pixel density of the screen it opens on: a bitmap of more pixels would only
    // take longer to draw and to scale down for every frame of the splash.
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen ? std::max<qreal>(1, screen->devicePixelRatio()) : 2;
    // The window's QML compiles on the engine's loader thread while the card is drawn here; the
    // component made after the card takes what the loader has done and waits for the rest.
    const QUrl url =
        nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.App"), QStringLiteral("LaunchSplash.qml"));
    const QQmlComponent compiling(&engine, url, QQmlComponent::Asynchronous);
    // The provider has to be in place before create(), since the new window may ask for its
    // picture at once. The engine takes ownership of it.
    engine.addImageProvider(QString::fromLatin1(providerName),
                            new CardProvider(drawCard(versionText, scale)));
    engine_ = &engine;
    QQmlComponent component(&engine, url);
    auto* window = qobject_cast<QQuickWindow*>(component.create());
    if (!window) {
        engine.removeImageProvider(QString::fromLatin1(providerName));
        return false;
    }
    window_ = window;
    QSurfaceFormat format = window->format();
    // Set before the window is shown, as the platform window takes its format when it is made;
    // without alpha the transparent corners would not show what is behind.
    format.setAlphaBufferSize(8);
    window->setFormat(format);
    window->setColor(Qt::transparent);
    if (screen) {
        const QRect area = screen->availableGeometry();
        window->setPosition(area.center() - QPoint(cardWidth / 2, cardHeight / 2));
    }
    bool drawn = false;
    // Only the first swap counts. The slot holds a reference to `drawn`, a local of this function,
    // so the connection must not outlast show(); it is cut below.
    connect(window, &QQuickWindow::frameSwapped, this, [this, &drawn] {
        if (drawn) return;
        drawn = true;
        emit firstFrame();
    });
    // Until the timeline exists tick() does nothing, so it starts right before the window is
    // shown.
    timeline_.emplace(clock_());
    window->show();
    LaunchCurtainObject::instance()->shown();
    // Connected before any events run below, so that a curtain finished during the wait still
    // reaches this window.
    connect(LaunchCurtainObject::instance(), &LaunchCurtainObject::takeAway, this,
            &LaunchSplashWindow::takeAway);
    // The first frame's values are set by hand, not one timer interval later.
    tick();
    ticker_.start();
    if (whileWaiting) whileWaiting();
    // The 500 ms start after whileWaiting() has returned, and events, ticks included, run during
    // the wait. The result is true even when no frame came in time: it says that the window was
    // made.
    QElapsedTimer waited;
    waited.start();
    while (!drawn && waited.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    disconnect(window, &QQuickWindow::frameSwapped, this, nullptr);
    return true;
}

void LaunchSplashWindow::takeAway() {
    if (timeline_) timeline_->complete(clock_());
    // Applied at once, without waiting for the ticker; before show() both steps do nothing.
    tick();
}

void LaunchSplashWindow::tick() {
    if (!timeline_ || !window_) return;
    const nevo::app::SplashFrame frame = timeline_->at(clock_());
    window_->setProperty("fillScale", frame.fillScale);
    window_->setProperty("cardOpacity", frame.opacity);
    if (!frame.closed) return;
    ticker_.stop();
    window_->close();
    // Deleted later, because this may run inside a signal or the event loop of show(). Clearing
    // the pointer makes later ticks return early and keeps the destructor from deleting the window
    // again.
    window_->deleteLater();
    window_ = nullptr;
    if (engine_) engine_->removeImageProvider(QString::fromLatin1(providerName));
    // Set before the signal, so a slot that calls show() is already refused.
    gone_ = true;
    emit gone();
}

#include "moc_LaunchSplashWindow.cpp"
