import QtQuick
import QtQuick.Shapes
import Nevoscan.Kit

// The highlight-colour choice: nine swatches (Match System's rainbow first, never gold) that wrap
// in a narrow box; the chosen one carries a check and a ring. With gold stored none is marked.
// The caption goes to the box's info notes.
Item {
    id: picker
    property string selection: "blue"
    property var choices: []
    property string caption: ""
    signal chosen(string raw)

    objectName: "AccentColorPicker"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Highlight Colour"
    width: parent ? parent.width : implicitWidth
    implicitHeight: flow.implicitHeight

    KitInfoText { identifier: "accent-caption"; text: picker.caption }

    Flow {
        id: flow
        x: -3
        width: picker.width + 6
        spacing: 10
        Repeater {
            model: picker.choices
            delegate: Item {
                id: swatch
                required property var modelData
                readonly property bool selected: picker.selection === modelData.raw
                readonly property color fill: KitPalette.isDark ? modelData.dark : modelData.light
                objectName: "AccentColor-" + modelData.raw
                width: 32
                height: 32
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.title
                Accessible.checked: selected
                Accessible.onPressAction: picker.chosen(modelData.raw)
                TapHandler { onTapped: picker.chosen(swatch.modelData.raw) }
                HoverHandler { id: hover }
                KitToolTip { text: swatch.modelData.title; shown: hover.hovered }

                Rectangle {
                    id: disc
                    x: 3
                    y: 3
                    width: 26
                    height: 26
                    radius: 13
                    color: swatch.modelData.isSystem ? "transparent" : swatch.fill
                }
                Shape {
                    visible: swatch.modelData.isSystem
                    anchors.fill: disc
                    layer.enabled: true
                    layer.samples: 4
                    ShapePath {
                        strokeWidth: 0
                        strokeColor: "transparent"
                        fillGradient: ConicalGradient {
                            centerX: 13; centerY: 13; angle: 90
                            GradientStop { position: 0.0; color: "#ff3b30" }
                            GradientStop { position: 0.143; color: "#af52de" }
                            GradientStop { position: 0.286; color: "#ff2d55" }
                            GradientStop { position: 0.429; color: "#007aff" }
                            GradientStop { position: 0.571; color: "#34c759" }
                            GradientStop { position: 0.714; color: "#ffcc00" }
                            GradientStop { position: 0.857; color: "#ff9500" }
                            GradientStop { position: 1.0; color: "#ff3b30" }
                        }
                        PathAngleArc { centerX: 13; centerY: 13; radiusX: 13; radiusY: 13; startAngle: 0; sweepAngle: 360 }
                    }
                }
                KitSymbol {
                    objectName: "AccentColorCheck"
                    visible: swatch.selected
                    anchors.centerIn: disc
                    name: "checkmark"
                    size: 11
                    bold: true
                    color: swatch.modelData.raw === "yellow" ? Qt.rgba(0, 0, 0, 0.8) : "white"
                }
                Rectangle {
                    anchors.fill: disc
                    anchors.margins: swatch.selected ? -3 : 0
                    radius: width / 2
                    color: "transparent"
                    border.width: swatch.selected ? 2 : 1
                    border.color: KitPalette.withOpacity(KitPalette.platformPrimary,
                                                               swatch.selected ? 0.55 : 0.12)
                }
            }
        }
    }
}
