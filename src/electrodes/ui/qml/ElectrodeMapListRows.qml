import QtQuick
import Nevoscan.Kit 1.0
import Nevoscan.Viewer 1.0
import "qrc:/kit/ui/qml"

// The rows of one list of an electrode map page ("shaft", "pair", "other"): title and detail,
// the shaft's rod of contacts, the selected look, and a tap that picks the row's item.
Column {
    id: list
    property WorkspaceElectrodeMapPageModel page: null
    property string list: ""
    property var rows: []

    Repeater {
        model: list.rows
        Rectangle {
            id: row
            required property var model
            objectName: row.model.identifier
            width: list.width
            height: Math.max(38, texts.implicitHeight + 14)
            color: row.model.selected ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.14)
                                      : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: row.model.title
            Accessible.description: row.model.value
            Accessible.selected: row.model.selected
            Accessible.onPressAction: list.page.tapListRow(list.list, row.model.index)
            Column {
                id: texts
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - (rod.visible ? rod.width + 8 : 0)
                spacing: 1
                Text {
                    width: parent.width
                    text: row.model.title
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pointSize: KitMetrics.pointSize(13)
                    font.weight: row.model.selected ? Font.DemiBold : Font.Medium
                    color: row.model.selected ? KitPalette.workspaceAccentColor : KitPalette.text
                }
                Text {
                    width: parent.width
                    text: row.model.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pointSize: KitMetrics.pointSize(11)
                    color: KitPalette.workspaceSecondaryText
                }
            }
            // The shaft's contacts on a rod, ending 10 points before the right edge.
            Canvas {
                id: rod
                visible: list.list === "shaft" && row.model.contacts > 0
                width: 140
                height: 20
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                readonly property bool on: row.model.selected
                readonly property color ink: on ? KitPalette.workspaceAccentFill : KitPalette.workspaceTertiaryText
                onOnChanged: requestPaint()
                onInkChanged: requestPaint()
                onPaint: {
                    var ctx = getContext("2d")
                    ctx.reset()
                    var n = row.model.contacts
                    if (n < 1) return
                    var s = n === 1 ? 0 : Math.min((width - 20) / (n - 1), 13)
                    var L = s * (n - 1)
                    var x0 = width - 10 - L
                    ctx.globalAlpha = on ? 1 : 0.7
                    ctx.strokeStyle = ink
                    ctx.lineWidth = on ? 2 : 1.2
                    ctx.lineCap = "round"
                    ctx.beginPath()
                    ctx.moveTo(x0 - 6, height / 2)
                    ctx.lineTo(x0 + L, height / 2)
                    ctx.stroke()
                    ctx.globalAlpha = 1
                    ctx.lineWidth = 1
                    for (var i = 0; i < n; ++i) {
                        ctx.beginPath()
                        ctx.arc(x0 + s * i, height / 2, 2.8, 0, 2 * Math.PI)
                        ctx.fillStyle = on ? ink : (KitPalette.isDark ? "#2E2E2E" : "#FFFFFF")
                        ctx.fill()
                        ctx.stroke()
                    }
                }
            }
            Rectangle {
                visible: row.model.separator
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: KitPalette.rowLine
            }
            MouseArea {
                anchors.fill: parent
                onClicked: list.page.tapListRow(list.list, row.model.index)
            }
        }
    }
}
