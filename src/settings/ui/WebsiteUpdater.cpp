/*
 * Loads the update plug-in and drives it by name through Qt's meta-object system, so the program
 * needs neither its header nor a link to it. start has loadBridge test the path, the file, the
 * metadata and at last the object, then keeps the object in bridge_ and starts it. The later calls
 * look up their method or property on bridge_ again and do nothing to it when it is null. Both
 * flags change only in publish, which signals the change.
 */
#include "settings/ui/WebsiteUpdater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPluginLoader>
#include <sys/stat.h>

namespace {

// Signatures must be in Qt's normalized form, without spaces or parameter names, or indexOfMethod
// does not find them.
constexpr const char* startMethod = "startUpdater()";
constexpr const char* checkMethod = "checkForUpdates()";
constexpr const char* automaticProperty = "automaticallyChecksForUpdates";

// A regular file that is no link, and neither it nor its folder writable by group or others.
bool isTrustedFile(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat fileStat {};
    struct stat folderStat {};
    // lstat looks at a link itself and not at its target, so a symbolic link fails the
    // regular-file test; stat would let it pass.
    if (::lstat(file.constData(), &fileStat) != 0 || !S_ISREG(fileStat.st_mode)) return false;
    if (::lstat(folder.constData(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return false;
    // The mask is octal 022: mode 0644 gives 0 and passes, 0664 leaves 020 and is refused.
    const auto openToOthers = [](mode_t mode) { return (mode & (S_IWGRP | S_IWOTH)) != 0; };
    return !openToOthers(fileStat.st_mode) && !openToOthers(folderStat.st_mode);
}

QMetaMethod methodOf(const QObject* object, const char* signature) {
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfMethod(signature);
    return index < 0 ? QMetaMethod() : meta->method(index);
}

// The declared, readable and writable truth-value property, or an invalid one.
QMetaProperty automaticFlagOf(const QObject* object) {
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(automaticProperty);
    if (index < 0) return {};
    const QMetaProperty property = meta->property(index);
    // The type must be exactly bool; an int property is refused even though QVariant could convert
    // it.
    if (property.metaType() != QMetaType::fromType<bool>() || !property.isReadable() ||
        !property.isWritable())
        return {};
    return property;
}

}  // namespace

WebsiteUpdater::WebsiteUpdater(QString pluginPath, QObject* parent)
    : QObject(parent), pluginPath_(std::move(pluginPath)) {}

// A loader going does not unload its library (only unload() would), so a bridge outlives it.
WebsiteUpdater::~WebsiteUpdater() = default;

WebsiteUpdater& WebsiteUpdater::shared() {
    // The first call needs a living QCoreApplication, which gives the program's folder and becomes
    // the parent. The updater is deleted with it, so the reference must not be used after that.
    static auto* updater = new WebsiteUpdater(defaultPluginPath(), QCoreApplication::instance());
    return *updater;
}

QString WebsiteUpdater::defaultPluginPath() {
    // cleanPath takes out the "..": a program in /opt/x/bin gives /opt/x/lib/eeg-nevoscan/plugins/
    // and the file name.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../lib/eeg-nevoscan/plugins/") + QLatin1String(pluginFileName));
}

QObject* WebsiteUpdater::loadBridge() {
    // A relative path would depend on the current directory of the process, so it is refused
    // before the file is looked at.
    if (pluginPath_.isEmpty() || !QFileInfo(pluginPath_).isAbsolute() || !isTrustedFile(pluginPath_))
        return nullptr;
    auto loader = std::make_unique<QPluginLoader>(pluginPath_);
    // The plug-in's own statement of what it is, read before any of its code runs.
    const QJsonObject meta = loader->metaData();
    if (meta.value(QStringLiteral("IID")).toString() != QLatin1String(pluginIid) ||
        meta.value(QStringLiteral("className")).toString() != QLatin1String(bridgeClassName))
        return nullptr;
    QObject* object = loader->instance();
    // Kept before the object is judged, so the loader of a refused object stays too.
    loaders_.push_back(std::move(loader));
    if (!object) return nullptr;
    if (QLatin1String(object->metaObject()->className()) != QLatin1String(bridgeClassName) ||
        !methodOf(object, startMethod).isValid() || !methodOf(object, checkMethod).isValid() ||
        !automaticFlagOf(object).isValid())
        return nullptr;
    return object;
}

void WebsiteUpdater::start() {
    if (bridge_) return;
    QObject* object = loadBridge();
    if (!object) return;
    // Set before the plug-in runs, so a start called from inside it returns at once.
    bridge_ = object;
    methodOf(object, startMethod).invoke(object, Qt::DirectConnection);
    // Availability goes out first with the old flag; the refresh then reads the plug-in's own
    // value and signals again if it differs.
    publish(true, checksAutomatically_);
    refreshAutomaticChecks();
}

void WebsiteUpdater::refreshAutomaticChecks() {
    bool automatic = false;
    if (bridge_) {
        const QMetaProperty property = automaticFlagOf(bridge_);
        const QVariant value = property.isValid() ? property.read(bridge_) : QVariant();
        automatic = value.metaType() == QMetaType::fromType<bool>() && value.toBool();
    }
    publish(isAvailable_, automatic);
}

void WebsiteUpdater::setAutomaticallyChecksForUpdates(bool on) {
    if (bridge_) {
        const QMetaProperty property = automaticFlagOf(bridge_);
        if (property.isValid()) property.write(bridge_, on);
    }
    // Reads the value back instead of taking `on` for granted, so the published flag is what the
    // plug-in holds.
    refreshAutomaticChecks();
}

void WebsiteUpdater::checkForUpdates() {
    if (!bridge_) return;
    if (const QMetaMethod method = methodOf(bridge_, checkMethod); method.isValid())
        method.invoke(bridge_, Qt::DirectConnection);
}

void WebsiteUpdater::publish(bool available, bool automatic) {
    if (available == isAvailable_ && automatic == checksAutomatically_) return;
    isAvailable_ = available;
    checksAutomatically_ = automatic;
    emit changed();
}

#include "moc_WebsiteUpdater.cpp"
