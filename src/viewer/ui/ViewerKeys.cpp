/*
 * Rewrites a shortcut from its portable form into the platform's own, and hands the text back
 * unchanged where no key can be read from it.
 */
#include "viewer/ui/ViewerKeys.h"
#include "kit/ui/ShortcutText.h"

#include <QKeySequence>

QString nativeKeyText(const QString& portable) {
    const QKeySequence sequence(portable, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) return portable;
    return nativeShortcutText(sequence);
}

QString nativeHelpText(std::string_view help) {
    const QString text = QString::fromUtf8(help.data(), static_cast<qsizetype>(help.size()));
    const qsizetype open = text.lastIndexOf(QLatin1String(" ("));
    if (open < 0 || !text.endsWith(QLatin1Char(')'))) return text;
    // For "Go to (Ctrl+J)" open is 5 and the size 14, so mid(7, 6) gives "Ctrl+J" without its
    // parentheses.
    const QString keys = text.mid(open + 2, text.size() - open - 3);
    const QKeySequence sequence(keys, QKeySequence::PortableText);
    // Just one chord counts, so a closing remark such as "(A, B)", which parses as two, is left as
    // written.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return text;
    return text.left(open + 2) + nativeShortcutText(sequence) + QLatin1Char(')');
}

#include "moc_ViewerKeys.cpp"
