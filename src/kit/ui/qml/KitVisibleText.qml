import QtQuick
import Nevoscan.Kit

// A text kept on the page for a reason: warnings and errors as a warning line, every other
// reason as 11.5 pt secondary text; padded horizontally by `inset`.
Item {
    id: visibleText
    property string text
    property string keeps: "statement"
    property string identifier
    property real inset: 0
    readonly property bool isWarningLine: KitMetrics.showsAsWarningLine(keeps)

    objectName: identifier
    implicitWidth: (isWarningLine ? warning.implicitWidth : plain.implicitWidth) + 2 * inset
    implicitHeight: isWarningLine ? warning.implicitHeight : plain.implicitHeight

    KitWarningLine {
        id: warning
        visible: visibleText.isWarningLine
        x: visibleText.inset
        width: visibleText.width - 2 * visibleText.inset
        text: visibleText.text
        isError: visibleText.keeps === "error"
    }
    Text {
        id: plain
        visible: !visibleText.isWarningLine
        x: visibleText.inset
        width: visibleText.width - 2 * visibleText.inset
        text: visibleText.text
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11.5)
        color: KitPalette.workspaceSecondaryText
        wrapMode: Text.Wrap
    }
}
