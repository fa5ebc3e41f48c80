import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The compact search field of a list header: magnifying glass, the field and, while there is
// text, a clear button ("<identifier>-Clear"). 110 to 190 points wide, 28 high. The page that
// owns `text` filters its rows.
Rectangle {
    id: search
    property string prompt: ""
    property string text: ""
    property string identifier: ""

    implicitWidth: 190
    implicitHeight: 28
    width: Math.max(110, Math.min(190, implicitWidth))
    Layout.minimumWidth: 110
    Layout.maximumWidth: 190
    Layout.preferredWidth: 190
    Layout.preferredHeight: 28
    height: 28
    radius: 7
    color: KitPalette.keyGround
    border.width: 1
    border.color: KitPalette.line

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 9
        anchors.rightMargin: 9
        spacing: 6
        KitSymbol { name: "magnifyingglass"; size: 13; color: KitPalette.platformSecondary }
        TextField {
            id: field
            objectName: search.identifier
            Layout.fillWidth: true
            placeholderText: search.prompt
            text: search.text
            onTextEdited: search.text = text
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            background: null
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.text
            placeholderTextColor: KitPalette.platformTertiary
            Accessible.name: search.prompt
        }
        AbstractButton {
            objectName: search.identifier + "-Clear"
            visible: search.text.length > 0
            implicitWidth: 16
            implicitHeight: 16
            hoverEnabled: true
            contentItem: KitSymbol { name: "xmark.circle.fill"; size: 12; color: KitPalette.platformTertiary }
            background: null
            Accessible.name: "Clear search"
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "Clear Search"
            onClicked: search.text = ""
        }
    }
}
