#pragma once

// Shortcut texts as this platform writes them: a key sequence kept in its portable form
// ("Shift+Ctrl+M") shown in its native text, alone or at the end of a help text.

#include <QObject>
#include <QString>
#include <string_view>
#include <QtQml/qqmlregistration.h>

// The native text of a portable key sequence; the text as given when it is no key sequence.
QString nativeKeyText(const QString& portable);
// A help text that ends in a portable key sequence in parentheses ("Montage (Shift+Ctrl+M)")
// with that sequence in its native text; any other text unchanged.
QString nativeHelpText(std::string_view help);

// The QML face of the two: `ViewerKeys.text("Ctrl+J")`, `ViewerKeys.help("Go to", "Ctrl+J")`.
class ViewerKeys final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString text(const QString& portable) const { return nativeKeyText(portable); }
    Q_INVOKABLE QString help(const QString& title, const QString& portable) const {
        return title + QStringLiteral(" (") + nativeKeyText(portable) + QStringLiteral(")");
    }
};
