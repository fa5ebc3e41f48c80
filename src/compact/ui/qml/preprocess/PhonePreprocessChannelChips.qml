pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A grid of channel chips, five equal columns, or fewer where a channel's name would be cut in a
// fifth of the row even shrunk to 75 % (long names in the least window): a tap calls
// `toggle(index)`; the chips never change the selection themselves. Bad channels are red, ticked ones in the accent's soft fill, the
// others plain with a hairline ring. `channels`: [{index, label, isSelected, isBad}].
Item {
    id: chips
    property var channels: []
    property bool readOnly: false
    signal toggle(int index)

    objectName: "PrepareSignalChannelList"
    width: parent ? parent.width : 390
    implicitHeight: grid.implicitHeight

    // The widest name shrunk as the chips shrink it, with the chip's 3-point insets.
    readonly property real labelNeed: PhoneMetrics.widestText(channels.map(c => String(c.label)),
                                                              PhoneMetrics.font("preprocessHostSemibold13")) * 0.75 + 8
    GridLayout {
        id: grid
        x: 16
        width: chips.width - 32
        columns: Math.max(1, Math.min(5, Math.floor((width + 6) / (chips.labelNeed + 6))))
        columnSpacing: 6
        rowSpacing: 6
        Repeater {
            model: chips.channels
            delegate: PhonePressedButton {
                id: chip
                required property var modelData
                readonly property string look: modelData.isBad ? "bad" : modelData.isSelected ? "ticked" : "plain"
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Layout.minimumWidth: 10
                Layout.preferredHeight: 30
                identifier: "PreprocessChannel-" + modelData.label
                accessibleName: modelData.label
                isSelected: modelData.isSelected
                widens: false
                enabled: !chips.readOnly
                Accessible.description: look === "bad" ? "Marked bad" : look === "ticked" ? "Ticked" : "Not ticked"
                onClicked: chips.toggle(modelData.index)
                Rectangle {
                    width: chip.width
                    height: 30
                    radius: 9
                    color: chip.look === "bad" ? PhonePalette.preprocessChannelChipsTone
                         : chip.look === "ticked" ? CompactEnvironment.accentSoftFill : PhonePalette.cardGround
                    border.width: chip.look === "plain" ? 0.5 : 0
                    border.color: PhonePalette.isDark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(17 / 255, 24 / 255, 39 / 255, 0.14)
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 3
                        anchors.rightMargin: 3
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: chip.modelData.label
                        fontSizeMode: Text.HorizontalFit
                        minimumPointSize: font.pointSize * 0.75
                        font: PhoneMetrics.font("preprocessHostSemibold13")
                        color: chip.look === "bad" ? PhonePalette.destructiveRed
                             : chip.look === "ticked" ? CompactEnvironment.accentTextColor : PhonePalette.primaryText
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }
}
