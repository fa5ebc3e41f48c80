/*
 * Holds what a window's root view shows and decides: the layout, the look, the welcome, the window
 * frame and the start of the updater. The application hands in the models and the updater, QML
 * reports the size and calls appeared, and changes go back to QML as signals. The appearance, the
 * accent and the layout all meet in lookChanged, because the values shown are computed on each
 * read from the application model and the layout flag. Settings keep the window frame and the fact
 * that the welcome was seen. The updater has to be set before appeared, which starts it.
 */
#include "app/ui/RootViewModel.h"

#include "app/ui/LaunchCurtainObject.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>

#include "base/AppVersion.h"
#include "kit/AppAccentTint.h"
#include "app/ImportMenuHandlers.h"
#include "app/FirstWindowSize.h"
#include "app/LaunchCurtain.h"
#include "app/WelcomeIntroduction.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/AppNotifications.h"
#include "settings/ui/SettingsPageModel.h"
#include "settings/ui/WebsiteUpdater.h"
#include "compact/ui/CompactWindowModel.h"
#include "kit/PlatformWording.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "kit/ui/QtConversions.h"

namespace app = nevo::app;

namespace {

// QML reads a page by these keys, so renaming one here means changing the QML that reads it. The
// points become a nested list of maps, and the picture travels as the raw text of its enum value.
QVariantMap pageMap(const app::WelcomeIntroduction::Page& page) {
    QVariantList points;
    for (const auto& p : page.points)
        points.append(QVariantMap{{QStringLiteral("symbol"), nevo::qt::text(p.symbol)},
                                  {QStringLiteral("title"), nevo::qt::text(p.title)},
                                  {QStringLiteral("detail"), nevo::qt::text(p.detail)}});
    return {{QStringLiteral("id"), page.id},
            {QStringLiteral("title"), nevo::qt::text(page.title)},
            {QStringLiteral("line"), nevo::qt::text(page.line)},
            {QStringLiteral("picture"), nevo::qt::text(std::string(toRaw(page.picture)))},
            {QStringLiteral("points"), points}};
}

}  // namespace

RootViewModel::RootViewModel(AppModelObject* model, std::shared_ptr<nevo::Settings> settings,
                             QStringList arguments, QObject* parent)
    : QObject(parent), model_(model), settings_(std::move(settings)), arguments_(std::move(arguments)) {
    // The palette and every control over it follow the accent at once; nothing is rebuilt.
    connect(model_, &AppModelObject::accentChanged, this, &RootViewModel::lookChanged);
    // The appearance counts for the colours too: accentTint resolves its pair through dark(), so
    // accentColor has to be read again when it changes.
    connect(model_, &AppModelObject::appearanceChanged, this, &RootViewModel::lookChanged);
    connect(model_, &AppModelObject::controlStyleChanged, this, &RootViewModel::lookChanged);
    // Only the visible flag changes here; the stored mark that the welcome was seen stays as it
    // is. With this object as the context, the connection ends when the object is destroyed.
    connect(&AppNotifications::instance(), &AppNotifications::showWelcomeAgain, this,
            [this] { setShowsWelcome(true); });
    connect(&AppNotifications::instance(), &AppNotifications::workspaceClosePanels, this, [this] {
        dismissNamingSheet();
        dismissCSVSheet();
    });
}

RootViewModel::~RootViewModel() {
    // The fallback handler calls into this window's model; it goes with it.
    app::ImportMenuHandlers::root() = nullptr;
}

QVariantList RootViewModel::welcomePages() const {
    QVariantList list;
    // "this Mac" reads "this computer" here.
    for (const auto& page : app::WelcomeIntroduction::pages("computer", true, true))
        list.append(pageMap(page));
    return list;
}

QVariantList RootViewModel::compactWelcomePages() const {
    QVariantList list;
    // The device word of the wide card, and pointer wording ("Tap" reads "Click").
    for (auto page : app::WelcomeIntroduction::pages("computer", true, false)) {
        // The page is a copy, so the rewording changes only what goes into this list.
        page.line = nevo::kit::platformWording(page.line, true);
        for (auto& point : page.points) {
            point.title = nevo::kit::platformWording(point.title, true);
            point.detail = nevo::kit::platformWording(point.detail, true);
        }
        list.append(pageMap(page));
    }
    return list;
}

// Acts only when the size crosses the layout's limit, so resizing within one layout sends no
// signals. The flag starts as wide, which means a wide first size changes nothing. It is stored
// before the signals go out, so a handler that reads controlStyle already gets the new layout.
void RootViewModel::setWindowSize(double width, double height) {
    const bool wide = app::usesWorkspaceLayout(width, height);
    if (wide == usesWorkspaceLayout_) return;
    usesWorkspaceLayout_ = wide;
    // Only the layout on screen answers the application's request to present a recording.
    if (workspaceModel_) workspaceModel_->setPresentsRecordings(wide);
    emit usesWorkspaceLayoutChanged();
    emit lookChanged();  // the control style in effect follows the layout
}

CompactWindowModel* RootViewModel::compactModel() const {
    return compactModel_;
}

// A model without a parent becomes a child of this object and is deleted with it; one that has a
// parent stays with that owner. Null clears the pointer. The signal is shared by the workspace
// model, the compact model and the Settings page.
void RootViewModel::setCompactModel(CompactWindowModel* model) {
    if (compactModel_ == model) return;
    compactModel_ = model;
    if (model && !model->parent()) model->setParent(this);
    emit workspaceModelChanged();
}

QString RootViewModel::appVersionTitle() const {
    return nevo::qt::text(app::appVersionTitle(nevo::appShortVersion(), nevo::appBuildNumber()));
}

QString RootViewModel::launchVersionText() const {
    return launchVersionLine();
}

QString RootViewModel::launchVersionLine() {
    return nevo::qt::text(app::launchVersionText(nevo::appShortVersion()));
}

// An explicit choice wins; other values follow the system palette. Lightness runs from 0 to 255,
// so a window colour of 30 counts as dark and one of 240 as light. Without a model the answer is
// light.
bool RootViewModel::dark() const {
    if (!model_) return false;
    const QString appearance = model_->appearance();
    if (appearance == QLatin1String("dark")) return true;
    if (appearance == QLatin1String("light")) return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

std::optional<QColor> RootViewModel::accentTint() const {
    const auto accent = nevo::enums::parse<app::AppAccent>(
        (model_ ? model_->effectiveAccent() : QStringLiteral("blue")).toStdString());
    // An accent name that does not parse falls back to blue. An empty result is different: it
    // means that the accent has no tint of its own, and accentColor then takes the palette's
    // highlight colour.
    const auto pair = app::accentTintColour(accent.value_or(app::AppAccent::blue));
    if (!pair) return std::nullopt;
    const auto& c = pair->resolve(dark() ? nevo::kit::KitAppearance::dark : nevo::kit::KitAppearance::light);
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                            static_cast<float>(c.blue), static_cast<float>(c.opacity));
}

bool RootViewModel::hasAccentTint() const {
    return accentTint().has_value();
}

QColor RootViewModel::accentColor() const {
    // Without a tint of its own (the system accent) the window keeps the platform's accent.
    return accentTint().value_or(QGuiApplication::palette().color(QPalette::Highlight));
}

// A qrc URL is turned into a resource path by putting a colon before its path: "qrc:/a/B.qml" is
// looked up as ":/a/B.qml". URLs of other schemes give false, even when such a file exists.
bool RootViewModel::hasResource(const QUrl& url) const {
    return url.scheme() == QLatin1String("qrc") && QFile::exists(QLatin1Char(':') + url.path());
}

WorkspaceWindowModel* RootViewModel::workspaceModel() const {
    return workspaceModel_;
}

// Ownership follows the same rule as in setCompactModel: only a model without a parent is adopted.
void RootViewModel::setWorkspaceModel(WorkspaceWindowModel* model) {
    if (workspaceModel_ == model) return;
    workspaceModel_ = model;
    if (model && !model->parent()) model->setParent(this);
    emit workspaceModelChanged();
}

namespace {
// These names are the keys in the settings. Changing one makes a stored frame incomplete, and
// storedWindowFrame then returns an empty rectangle.
constexpr const char* kWindowX = "windowFrameX";
constexpr const char* kWindowY = "windowFrameY";
constexpr const char* kWindowWidth = "windowFrameWidth";
constexpr const char* kWindowHeight = "windowFrameHeight";
// A stored frame is at least the window's least size.
constexpr int kMinimumWidth = static_cast<int>(nevo::app::smallestWindowWidth);
constexpr int kMinimumHeight = static_cast<int>(nevo::app::smallestWindowHeight);
// Far beyond any screen: a stored value past it is not a frame.
constexpr long long kLargestCoordinate = 100000;
}  // namespace

// The frame counts only when all four numbers are present and plausible; otherwise the result is
// empty. A positive size that is too small is raised, not refused: a stored width of 200 comes
// back as the minimum of 320.
QRect RootViewModel::storedWindowFrame() const {
    if (!settings_) return {};
    const auto x = settings_->integerValue(kWindowX), y = settings_->integerValue(kWindowY);
    const auto w = settings_->integerValue(kWindowWidth), h = settings_->integerValue(kWindowHeight);
    if (!x || !y || !w || !h) return {};
    // This check comes before the casts to int, which could otherwise change a huge value.
    // Negative positions pass, since a screen may lie to the left of the primary one or above it.
    const auto fits = [](long long v) { return v > -kLargestCoordinate && v < kLargestCoordinate; };
    if (!fits(*x) || !fits(*y) || !fits(*w) || !fits(*h) || *w <= 0 || *h <= 0) return {};
    return QRect(static_cast<int>(*x), static_cast<int>(*y), std::max(static_cast<int>(*w), kMinimumWidth),
                 std::max(static_cast<int>(*h), kMinimumHeight));
}

// Asking uses up the turn stored in the settings, so call this only when the result will be
// applied. Coordinates are rounded to the nearest whole point, not cut off.
QRect RootViewModel::firstWindowFrame(double screenWidth, double screenHeight) {
    if (!settings_ || !app::takeInitialWindowSizeTurn(*settings_)) return {};
    const app::WindowFrame frame = app::initialWindowFrame(screenWidth, screenHeight);
    return QRect(static_cast<int>(std::lround(frame.x)), static_cast<int>(std::lround(frame.y)),
                 static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)));
}

QRect RootViewModel::fittedWindowFrame(const QRectF& frame) const {
    // The screen the frame lies on (by its centre, else its corner), else the primary one.
    QScreen* screen = QGuiApplication::screenAt(frame.center().toPoint());
    // The corner is tried when the centre lies on no screen, as with a window that hangs mostly
    // over an edge.
    if (!screen) screen = QGuiApplication::screenAt(frame.topLeft().toPoint());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return frame.toRect();
    // The available area leaves out what the desktop reserves, such as a task bar.
    const QRect area = screen->availableGeometry();
    const app::WindowFrame fitted = app::fittedWindowFrame(
        {frame.x(), frame.y(), frame.width(), frame.height()},
        {double(area.x()), double(area.y()), double(area.width()), double(area.height())});
    return QRect(static_cast<int>(std::lround(fitted.x)), static_cast<int>(std::lround(fitted.y)),
                 static_cast<int>(std::lround(fitted.width)), static_cast<int>(std::lround(fitted.height)));
}

// The choice in the model is only read here, so a narrow window does not erase it and it can apply
// again once the window is wide.
QString RootViewModel::controlStyle() const {
    if (!model_) return QStringLiteral("solid");
    const auto chosen = model_->model().controlStyle();
    return nevo::qt::text(
        toRaw(app::controlStyleInEffect(chosen, usesWorkspaceLayout(), /*reduceTransparency=*/false)));
}

void RootViewModel::rememberWindowFrame(int x, int y, int width, int height) {
    if (!settings_ || width <= 0 || height <= 0) return;
    const QRect now(x, y, width, height);
    // An unchanged frame causes no writes, which matters when this is called often during a move
    // or resize.
    if (storedWindowFrame() == now) return;
    settings_->setValue(kWindowX, static_cast<long long>(x));
    settings_->setValue(kWindowY, static_cast<long long>(y));
    settings_->setValue(kWindowWidth, static_cast<long long>(width));
    settings_->setValue(kWindowHeight, static_cast<long long>(height));
}

void RootViewModel::appeared() {
    std::vector<std::string> arguments;
    for (const QString& a : arguments_) arguments.push_back(a.toStdString());
    const bool hasRecordings = model_ && model_->recordingCount() > 0;
    if (settings_ && app::WelcomeIntroduction::shouldShow(hasRecordings, arguments, *settings_))
        setShowsWelcome(true);
    // The handler holds a guarded pointer to the application model and not this object, so a call
    // after the model is gone does nothing.
    app::ImportMenuHandlers::root() = [model = model_] {
        if (model) model->requestImportPicker();
    };
    // A launch curtain still showing goes once it has been seen long enough.
    LaunchCurtainObject::instance()->finish();
    // An updater handed over after this point is not started by setSettings.
    if (updater_) updater_->start();
}

// The mark is stored before the welcome hides. Without settings it only hides.
void RootViewModel::finishWelcome() {
    if (settings_) settings_->setValue(std::string(app::welcome_keys::hasSeenWelcome), true);
    setShowsWelcome(false);
}

void RootViewModel::finishWelcomeAndImport() {
    finishWelcome();
    // The timer is bound to this object, so closing the window during the pause cancels the
    // import. The layout is read when the timer fires, so a resize during the pause is respected.
    QTimer::singleShot(importDelayMs, this, [this] {
        if (usesWorkspaceLayout() && app::ImportMenuHandlers::workspace())
            app::ImportMenuHandlers::workspace()();
        else if (model_)
            model_->requestImportPicker();  // the compact layout's picker opens on it
    });
}

// The check for a pending draft makes this harmless when no sheet is open, which the panel-closing
// signal relies on: it calls both dismissals.
void RootViewModel::dismissNamingSheet() {
    if (model_ && model_->hasPendingDraft()) model_->cancelImport();
}

void RootViewModel::dismissCSVSheet() {
    if (model_ && model_->hasPendingCSVImport()) model_->cancelCSVImport();
}

// The flag changes only here, and the signal goes out only on a real change, so repeated requests
// to show or hide are quiet.
void RootViewModel::setShowsWelcome(bool shows) {
    if (showsWelcome_ == shows) return;
    showsWelcome_ = shows;
    emit showsWelcomeChanged();
}

// Neither object is adopted: the guarded pointers become null if one is destroyed. The signal is
// the one settingsPage announces its changes with.
void RootViewModel::setSettings(SettingsPageModel* page, WebsiteUpdater* updater) {
    settingsPage_ = page;
    updater_ = updater;
    emit workspaceModelChanged();
}

void RootViewModel::checkForUpdates() {
    if (updater_) updater_->checkForUpdates();
}

#include "moc_RootViewModel.cpp"
