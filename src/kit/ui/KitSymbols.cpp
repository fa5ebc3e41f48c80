/*
 * Turns bundled SVG files into coloured images for QML. A request runs from source() through svg()
 * to file(), which checks the name, reads the resource once and keeps its bytes. Colour and stroke
 * weight are put into a copy, so one cached entry serves every variant.
 */
#include "kit/ui/KitSymbols.h"

#include <QDir>
#include <QFile>
#include <cmath>

#include "kit/ui/QmlModuleFiles.h"

namespace {

const QString symbolFolder =
    nevo::qt::qmlModuleFile(QStringLiteral("Nevoscan.Kit"), QStringLiteral("symbols/"));
const QString fallbackName = QStringLiteral("questionmark");

// A symbol name is dotted words ("square.grid.3x3.fill"); anything else names no file.
bool isSymbolName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.'))) return false;
    for (const QChar c : name) {
        // Only ASCII letters, digits and dots pass, so a slash is refused before the name becomes
        // part of a path.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.')) return false;
    }
    return !name.contains(QStringLiteral(".."));
}

}  // namespace

KitSymbols::KitSymbols(QObject* parent) : QObject(parent) {}

QByteArray KitSymbols::file(const QString& name) const {
    if (!isSymbolName(name)) return {};
    if (const auto found = files_.constFind(name); found != files_.constEnd()) return *found;
    QFile f(symbolFolder + name + QStringLiteral(".svg"));
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    // A failed read is kept too, as empty bytes, so a missing symbol is looked for only once.
    files_.insert(name, bytes);
    return bytes;
}

bool KitSymbols::has(const QString& name) const {
    return !file(name).isEmpty();
}

QByteArray KitSymbols::svg(const QString& name, const QColor& color, double weight) const {
    QByteArray text = file(name);
    if (text.isEmpty()) text = file(fallbackName);
    const QColor shown = color.isValid() ? color : QColor(Qt::black);
    // HexRgb leaves out the alpha; the replacement detaches this copy from the cached bytes.
    text.replace("currentColor", shown.name(QColor::HexRgb).toLatin1());
    // A weight of 1.5 writes stroke-width="1.5"; zero, negative or non-finite weights keep the
    // file's 2.
    if (std::isfinite(weight) && weight > 0) {
        // The root element's stroke width is the first one in the file.
        const QByteArray given = "stroke-width=\"2\"";
        const auto at = text.indexOf(given);
        if (at >= 0)
            text.replace(at, given.size(), "stroke-width=\"" + QByteArray::number(weight, 'g', 4) + "\"");
    }
    return text;
}

QString KitSymbols::source(const QString& name, const QColor& color, double weight) const {
    return QStringLiteral("data:image/svg+xml;base64,") +
           QString::fromLatin1(svg(name, color, weight).toBase64());
}

QStringList KitSymbols::names() {
    QStringList list;
    const auto files = QDir(symbolFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    // Dropping four characters turns "house.svg" into "house".
    for (const auto& f : files) list << f.chopped(4);
    return list;
}

#include "moc_KitSymbols.cpp"
