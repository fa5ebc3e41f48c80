import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// A compact numeric entry with an optional unit: the value in the user's locale with
// minimumFractionDigits...maximumFractionDigits digits; what the user types is written back when
// it reads as a number (the field neither clamps nor rounds the value).
Item {
    id: field
    property string title
    property real value
    property string unit
    property int minimumFractionDigits: 0
    property int maximumFractionDigits: 2
    property var identifier: undefined
    property var fixedWidth: undefined
    readonly property bool isCompact: KitEnvironment.workspaceControlsAreCompact
    readonly property bool isFocused: input.activeFocus
    readonly property string shownText: KitMetrics.formatNumber(value, minimumFractionDigits,
                                                                        maximumFractionDigits)

    signal edited(real value)

    objectName: identifier !== undefined ? identifier : title
    implicitWidth: fixedWidth !== undefined ? fixedWidth : 104
    implicitHeight: KitEnvironment.controlHeight

    Rectangle {
        anchors.fill: parent
        radius: field.isCompact ? 6 : 7
        color: KitPalette.workspaceControlFill
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4

        T.TextField {
            id: input
            objectName: field.objectName + "-Input"
            width: parent.width - (unitText.visible ? unitText.width + parent.spacing : 0)
            height: parent.height
            padding: 0
            horizontalAlignment: TextInput.AlignRight
            verticalAlignment: TextInput.AlignVCenter
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            font.pointSize: KitMetrics.pointSize(field.isCompact ? 12.5 : 13)
            color: KitPalette.workspaceText
            selectionColor: KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.35)
            selectedTextColor: KitPalette.workspaceText
            Accessible.name: field.title
            text: field.shownText
            onTextEdited: {
                var parsed = KitMetrics.parseNumber(text)
                if (parsed !== undefined && parsed !== field.value) {
                    field.value = parsed
                    field.edited(parsed)
                }
            }
            onActiveFocusChanged: {
                // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
                // qmllint disable type
                if (activeFocus) Qt.callLater(function () { if (input.activeFocus) input.selectAll() })
                // qmllint enable type
                else text = Qt.binding(function () { return field.shownText })
            }
        }
        Text {
            id: unitText
            visible: field.unit !== ""
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: field.unit
            textFormat: Text.PlainText
            font: input.font
            color: KitPalette.workspaceTertiaryText
            Accessible.ignored: true
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: field.isCompact ? 6 : 7
        color: "transparent"
        border.width: field.isFocused ? 1.5 : 1
        border.color: field.isFocused ? KitPalette.workspaceAccentFill : KitPalette.workspaceControlLine
    }

    TapHandler { onTapped: input.forceActiveFocus() }
}
