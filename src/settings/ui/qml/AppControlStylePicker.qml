import QtQuick
import Nevoscan.Kit

// The control style choice: Solid and Glass, each a small page drawn in its style, at the leading
// edge; the note on what Glass draws goes to the box's info notes.
Item {
    id: picker
    property string selection: "solid"
    property var choices: []
    property string note: ""
    signal chosen(string raw)

    objectName: "ControlStylePicker"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Style"
    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight

    KitInfoText { identifier: "control-style-note"; text: picker.note }

    Row {
        id: row
        x: -3
        spacing: 14
        Repeater {
            model: picker.choices
            delegate: Item {
                id: option
                required property var modelData
                readonly property bool selected: picker.selection === modelData.raw
                objectName: "ControlStyle-" + modelData.raw
                width: 72 + 6
                height: column.implicitHeight + 6
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.title
                Accessible.checked: selected
                Accessible.onPressAction: picker.chosen(modelData.raw)
                TapHandler { onTapped: picker.chosen(option.modelData.raw) }
                HoverHandler { id: hover }
                KitToolTip { text: option.modelData.title; shown: hover.hovered }
                Column {
                    id: column
                    x: 3
                    y: 3
                    spacing: 5
                    Item {
                        width: 72
                        height: 46
                        Rectangle {
                            id: page
                            anchors.fill: parent
                            radius: 7
                            color: KitPalette.isDark ? "#2e2e2e" : "#ffffff"
                            clip: true
                            Canvas {
                                id: traces
                                anchors.fill: parent
                                onPaint: {
                                    const ctx = getContext("2d")
                                    ctx.reset()
                                    const w = width, h = height
                                    const trace = (c, p, colour) => {
                                        ctx.beginPath()
                                        for (let i = 0; i <= 30; ++i) {
                                            const t = i / 30
                                            const y = h * c + (0.6 * Math.sin(12 * t + p) + 0.4 * Math.sin(2 * p + 25 * t)) * h * 0.12
                                            if (i === 0) ctx.moveTo(t * w, y); else ctx.lineTo(t * w, y)
                                        }
                                        ctx.lineWidth = 1.6
                                        ctx.strokeStyle = colour
                                        ctx.stroke()
                                    }
                                    trace(0.4, 0.4, KitPalette.isDark ? "#6c9bff" : "#1e5eff")
                                    trace(0.62, 2.1, Qt.rgba(1, 0.23, 0.19, 0.85))
                                }
                                Connections {
                                    target: KitPalette
                                    function onAppearanceChanged() { traces.requestPaint() }
                                }
                            }
                            Row {
                                anchors.centerIn: parent
                                spacing: 6
                                Item {
                                    width: 26
                                    height: 14
                                    anchors.verticalCenter: parent.verticalCenter
                                    KitControlGround {
                                        anchors.fill: parent
                                        radius: 7
                                        style: option.modelData.raw
                                        fill: page.color
                                        showsLine: true
                                    }
                                    Text {
                                        anchors.centerIn: parent
                                        text: "Fp1"
                                        textFormat: Text.PlainText
                                        font.pointSize: KitMetrics.pointSize(8)
                                        font.weight: Font.DemiBold
                                        color: KitPalette.isDark ? "#f2f3f5" : "#1c1d21"
                                    }
                                }
                                Item {
                                    width: 22
                                    height: 13
                                    anchors.verticalCenter: parent.verticalCenter
                                    KitControlGround {
                                        anchors.fill: parent
                                        radius: 6.5
                                        style: option.modelData.raw
                                        isFilled: true
                                        fill: KitPalette.isDark ? "#393939" : "#ffffff"
                                        showsLine: false
                                    }
                                    Rectangle {
                                        x: parent.width - width - 1.5
                                        y: 1.5
                                        width: 10
                                        height: 10
                                        radius: 5
                                        color: "white"
                                    }
                                }
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 7
                            color: "transparent"
                            border.width: 1
                            border.color: KitPalette.withOpacity(KitPalette.platformPrimary, 0.16)
                        }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -3
                            radius: 10
                            color: "transparent"
                            border.width: 2
                            border.color: option.selected ? KitPalette.workspaceAccentFill : "transparent"
                        }
                    }
                    Text {
                        width: 72
                        horizontalAlignment: Text.AlignHCenter
                        text: option.modelData.title
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font.pointSize: KitMetrics.pointSize(11.5)
                        font.weight: option.selected ? Font.DemiBold : Font.Normal
                        color: option.selected ? KitPalette.workspaceText : KitPalette.workspaceSecondaryText
                    }
                }
            }
        }
    }
}
