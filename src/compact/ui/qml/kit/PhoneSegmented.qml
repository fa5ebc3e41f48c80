pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The segmented control of the compact layout: one text segment per option on a rounded track,
// a raised thumb behind the selected one that slides to a newly chosen segment. "small" (30
// points) or "card" (38); `fillsWidth` stretches the segments across the offered width, else the
// control hugs them. `options` is [{value, title}]; a tap sets `selection` through `selected`.
Item {
    id: control
    property var options: []
    property var selection
    property string size: "small"
    property bool fillsWidth: false
    property var heightOverride: undefined
    property string identifier: "PhoneSegmented"
    signal selected(var value)

    readonly property var measures: PhoneMetrics.segmented(size, heightOverride)
    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].value === selection) return i
        return -1
    }

    implicitWidth: segments.implicitWidth + 2 * measures.padding
    implicitHeight: measures.outerHeight

    Rectangle {
        anchors.fill: parent
        radius: control.measures.trackRadius
        color: control.size === "card" ? PhonePalette.segmentTrackCard : PhonePalette.segmentTrack
    }
    // The thumb, one for the control, behind the selected segment.
    Rectangle {
        id: thumb
        objectName: "PhoneSegmentedThumb"
        readonly property Item target: control.selectedIndex >= 0 ? repeater.itemAt(control.selectedIndex) : null
        visible: target !== null
        x: target ? segments.x + target.x : 0
        y: control.measures.padding
        width: target ? target.width : 0
        height: control.measures.segmentHeight
        radius: control.measures.thumbRadius
        color: PhonePalette.segmentThumb
        Behavior on x { enabled: thumb.visible; NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on width { enabled: thumb.visible; NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        PhoneShadow {
            cornerRadius: thumb.radius
            radius: control.measures.thumbShadowRadius
            offsetY: 1
            color: PhonePalette.isDark ? Qt.rgba(0, 0, 0, 0.49) : Qt.rgba(17 / 255, 24 / 255, 39 / 255, 0.14)
        }
    }
    RowLayout {
        id: segments
        x: control.measures.padding
        y: control.measures.padding
        width: control.fillsWidth ? control.width - 2 * control.measures.padding : implicitWidth
        height: control.measures.segmentHeight
        spacing: 0
        Repeater {
            id: repeater
            model: control.options
            delegate: Item {
                id: segment
                required property int index
                required property var modelData
                readonly property bool isSelected: index === control.selectedIndex
                objectName: control.identifier + "-" + modelData.title
                Layout.fillWidth: control.fillsWidth
                Layout.preferredWidth: label.implicitWidth + 2 * (control.fillsWidth ? 4 : 10)
                Layout.fillHeight: true
                Text {
                    id: label
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, segment.width - 8)
                    text: segment.modelData.title
                    font: control.size === "card" ? PhoneMetrics.fontOf(14.5, "semibold")
                                                  : PhoneMetrics.font("segmentedSemibold13")
                    color: segment.isSelected ? PhonePalette.primaryText : PhonePalette.subtitleText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                PhoneButtonArea {
                    targetWidth: 44
                    targetHeight: segment.height
                    accessibleName: segment.modelData.title
                    Accessible.selected: segment.isSelected
                    onActivated: control.selected(segment.modelData.value)
                }
            }
        }
    }
}
