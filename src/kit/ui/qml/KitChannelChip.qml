import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// A channel as a toggle chip: tick box, label and an optional detail line. Tone "bad" keeps its
// red fill and outline whether on or off; a normal chip on shows the accent at 11.5 %.
T.AbstractButton {
    id: chip
    property string label
    property var detail: undefined
    property bool isOn: false
    property string tone: "normal"     // "normal" or "bad"
    property var identifier: undefined
    property var spokenValue: undefined
    readonly property bool hasDetail: detail !== undefined && detail !== null
    readonly property bool isBad: tone === "bad"
    readonly property var metrics: KitMetrics.channelChip(hasDetail)
    readonly property color labelColor: isBad ? KitPalette.workspaceBadText
                                              : isOn ? KitPalette.workspaceAccentColor
                                                     : KitPalette.workspaceSecondaryText
    readonly property color detailColor: isBad ? KitPalette.withOpacity(KitPalette.workspaceBadText, 0.66)
                                               : isOn ? KitPalette.withOpacity(KitPalette.workspaceAccentColor, 0.66)
                                                      : KitPalette.workspaceTertiaryText

    signal toggle()

    objectName: identifier !== undefined ? identifier : "ChannelChip-" + label
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.description: spokenValue !== undefined ? spokenValue : (isOn ? "selected" : "not selected")
    Accessible.checkable: true
    Accessible.checked: isOn
    hoverEnabled: true
    padding: 0
    implicitHeight: metrics.height
    implicitWidth: row.implicitWidth + 2 * metrics.horizontalPadding
    onClicked: toggle()

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 7
            color: KitPalette.workspaceSurfaceFill
        }
        Rectangle {
            objectName: "ChipFill"
            anchors.fill: parent
            radius: 7
            color: chip.isBad ? KitPalette.workspaceBadFill
                              : chip.isOn ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.115)
                                          : "transparent"
            border.width: 1
            border.color: chip.isBad ? KitPalette.workspaceBadLine
                                     : chip.isOn ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.36)
                                                 : KitPalette.workspaceChipLine
        }
        PointerHighlight {
            objectName: "ChipHighlight"
            cornerRadius: 7
            isEnabled: !chip.isBad && !chip.isOn
        }
    }

    contentItem: Item {
        Row {
            id: row
            x: chip.metrics.horizontalPadding
            width: parent.width - 2 * chip.metrics.horizontalPadding
            anchors.verticalCenter: parent.verticalCenter
            spacing: chip.metrics.spacing
            KitTickBox {
                objectName: "ChipTickBox"
                anchors.verticalCenter: parent.verticalCenter
                isOn: chip.isOn
                size: chip.metrics.tickSize
                fill: chip.isBad ? KitPalette.workspaceBadMark : KitPalette.workspaceAccentFill
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, row.width - chip.metrics.tickSize - row.spacing)
                spacing: 0
                Text {
                    objectName: "ChipLabel"
                    width: Math.min(implicitWidth, parent.width)
                    text: chip.label
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(chip.metrics.labelSize)
                    font.weight: chip.metrics.labelWeight
                    color: chip.labelColor
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: KitMetrics.pointSize(chip.metrics.labelSize * 0.85)
                }
                Text {
                    visible: chip.hasDetail
                    width: Math.min(implicitWidth, parent.width)
                    text: chip.hasDetail ? chip.detail : ""
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(10)
                    font.weight: Font.Medium
                    color: chip.detailColor
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
    }
}
