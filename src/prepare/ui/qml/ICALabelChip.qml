import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A component's label as a chip in the label's colour (the brain's the secondary text). A chip
// that `shrinks` gives way in a tight row: its title scales down to 70 % before it is cut;
// otherwise it keeps its natural width.
Rectangle {
    id: chip
    property string title
    property string raw
    property bool shrinks: false

    // The label's colour: one per label, the brain's the secondary text.
    function labelColour(raw) {
        const dark = KitPalette.isDark
        switch (raw) {
        case "eye": return dark ? "#C9A2FF" : "#7A3FC6"
        case "heart": return dark ? "#FF8E8E" : "#C62F2F"
        case "muscle": return dark ? "#FFB55C" : "#C26A0A"
        case "line_noise": return dark ? "#E9CF6E" : "#9A7A14"
        case "one_channel": return dark ? "#8DB4FF" : "#2F64C8"
        }
        return KitPalette.workspaceSecondaryText
    }

    implicitWidth: chipText.implicitWidth + 12
    implicitHeight: chipText.implicitHeight + 2
    Layout.minimumWidth: shrinks ? 0 : implicitWidth
    Layout.maximumWidth: implicitWidth
    radius: height / 2
    clip: true
    color: Qt.alpha(labelColour(raw), 0.14)
    Text {
        id: chipText
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 12)
        text: chip.title
        textFormat: Text.PlainText
        fontSizeMode: chip.shrinks ? Text.HorizontalFit : Text.FixedSize
        minimumPointSize: KitMetrics.pointSize(10.5) * 0.7
        elide: chip.shrinks ? Text.ElideRight : Text.ElideNone
        font.pointSize: KitMetrics.pointSize(10.5)
        font.weight: Font.DemiBold
        color: chip.labelColour(chip.raw)
    }
}
