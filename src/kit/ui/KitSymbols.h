#pragma once

// The bundled symbol set for QML (singleton `KitSymbols`). Every symbol is one SVG file
// under the kit module's symbols/ folder (kit/ui/symbols), named by its symbol name ("house",
// "xmark.circle.fill", ...), drawn on a 24-unit grid with `currentColor` for its strokes and fills and the
// stroke width on its root element. The QML component `KitSymbol` (qml/kit) shows one through source().

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class KitSymbols : public QObject {
    Q_OBJECT

    QML_ELEMENT
    QML_SINGLETON
public:
    explicit KitSymbols(QObject* parent = nullptr);

    // Whether the set has a symbol of that name.
    Q_INVOKABLE bool has(const QString& name) const;
    // An image source (a data URL) of the symbol in `color` with strokes `weight` units wide on
    // its 24-unit grid; an unknown name shows "questionmark". The colour's opacity is left to
    // the item that shows it.
    Q_INVOKABLE QString source(const QString& name, const QColor& color, double weight = 2) const;
    // The SVG text source() encodes.
    QByteArray svg(const QString& name, const QColor& color, double weight = 2) const;
    // Every name of the set, sorted.
    static QStringList names();

private:
    QByteArray file(const QString& name) const;
    mutable QHash<QString, QByteArray> files_;
};
