import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// One embedded row of the annotation list: the kind's dot, the text and its summary line, the
// show/hide and edit buttons; a tap goes to the annotation, a right-click opens its menu.
Item {
    id: row

    required property int index
    required property string annotationId
    required property string text
    required property string summary
    required property string dotColor
    required property bool overlayVisible
    required property string overlaySymbol
    required property string identifier
    property var host
    signal jump()
    signal toggleOverlay()
    signal edit()
    signal remove()

    objectName: identifier
    Accessible.role: Accessible.ListItem
    Accessible.name: identifier
    height: Math.max(content.implicitHeight, 26) + 14

    PointerHighlight { cornerRadius: 0 }
    MouseArea {
        id: tapArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: function(mouse) {
            if (mouse.button === Qt.RightButton) menu.popup()
            else row.jump()
        }
    }

    Row {
        x: 11
        y: 7
        width: parent.width - 16
        spacing: 9
        Rectangle {
            y: 4
            width: 9
            height: 9
            radius: 4.5
            color: row.host ? row.host.dotColor(row.dotColor) : "transparent"
            Accessible.ignored: true
        }
        Column {
            id: content
            width: parent.width - 9 - 26 - 26 - 27
            spacing: 2
            Text {
                width: parent.width
                text: row.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.Medium
                color: row.host ? row.host.primaryText : KitPalette.text
            }
            Text {
                width: parent.width
                text: row.summary
                textFormat: Text.PlainText
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: KitMetrics.pointSize(11.5) * 0.8
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.platformSecondary
            }
        }
        AbstractButton {
            objectName: "AnnotationOverlay-" + row.annotationId
            width: 26
            height: 26
            hoverEnabled: true
            Accessible.name: row.overlayVisible ? "Hide annotation from EEG" : "Show annotation on EEG"
            ToolTip.visible: hovered
            ToolTip.text: row.overlayVisible ? "Hide on Traces" : "Show on Traces"
            contentItem: Item {
                KitSymbol {
                    anchors.centerIn: parent
                    name: row.overlaySymbol
                    size: 13
                    color: row.overlayVisible ? KitPalette.workspaceAccentColor : KitPalette.platformSecondary
                }
            }
            background: null
            onClicked: row.toggleOverlay()
        }
        AbstractButton {
            objectName: "AnnotationEdit-" + row.annotationId
            width: 26
            height: 26
            hoverEnabled: true
            Accessible.name: "Edit " + row.text
            ToolTip.visible: hovered
            ToolTip.text: "Edit Annotation"
            contentItem: Item {
                KitSymbol { anchors.centerIn: parent; name: "pencil"; size: 13; color: KitPalette.platformSecondary }
            }
            background: null
            onClicked: row.edit()
        }
    }

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: row.host ? row.host.rowSeparator : "transparent" }

    Menu {
        id: menu
        MenuItem { text: "Go to Annotation"; onTriggered: row.jump() }
        MenuItem { text: "Edit\u2026"; onTriggered: row.edit() }
        MenuItem { text: row.overlayVisible ? "Hide on the Traces" : "Show on the Traces"; onTriggered: row.toggleOverlay() }
        MenuItem { text: "Delete"; palette.windowText: KitPalette.platformRed; onTriggered: row.remove() }
    }
}
