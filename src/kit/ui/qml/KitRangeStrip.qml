import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A time range over a whole recording: the activity strip with the range box, optional time
// labels under it and, when `interactive`, drags of the whole range or either end and
// accessibility steps. The strip writes nothing itself: it emits `endsEdited(start, end)` and the
// caller owns `start` and `end`. `rangeStart`/`rangeEnd` (NaN for none) give the box to draw.
ColumnLayout {
    id: strip
    property real durationSeconds: 0
    property real rangeStart: NaN
    property real rangeEnd: NaN
    property bool showsTimes: false
    property bool interactive: false
    property real start: 0
    property real end: 0
    // Until the recording's activity image arrives the strip shows its placeholder colour.
    property Component activity: null
    signal endsEdited(real start, real end)

    readonly property real duration: KitRules.stripDuration(durationSeconds)
    readonly property bool hasRange: !isNaN(rangeStart) && !isNaN(rangeEnd)
    property string dragPart: ""
    property var dragFrom: null

    width: parent ? parent.width : implicitWidth
    spacing: 3

    function pressAt(x) {
        dragPart = KitRules.stripHitTest(x, start, end, duration, bar.width);
        dragFrom = {start: start, end: end};
    }
    function dragBy(translation) {
        if (!interactive || bar.width <= 0 || dragFrom === null) return;
        const out = KitRules.stripDrag(dragPart, dragFrom.start, dragFrom.end, start, end, translation,
                                                duration, bar.width);
        endsEdited(out.start, out.end);
    }
    function release() { dragPart = ""; dragFrom = null; }
    function adjust(increment) {
        const out = KitRules.stripAdjust(start, end, increment, duration);
        // Qt 6.4's qmllint does not know the keys of a map from C++.
        // qmllint disable type
        endsEdited(out.start, out.end);
        // qmllint enable type
    }

    Item {
        id: bar
        objectName: "WorkspaceRangeStrip"
        Layout.fillWidth: true
        Layout.preferredHeight: 18
        Accessible.role: strip.interactive ? Accessible.Slider : Accessible.NoRole
        Accessible.ignored: !strip.interactive
        Accessible.name: "Custom Segment on the recording"
        Accessible.description: KitRules.stripAccessibilityValue(strip.start, strip.end, strip.duration)
        Accessible.onIncreaseAction: strip.adjust(true)
        Accessible.onDecreaseAction: strip.adjust(false)

        Rectangle {
            anchors.fill: parent
            radius: 5
            color: KitPalette.rowLine
            Loader { anchors.fill: parent; sourceComponent: strip.activity }
        }
        Item {
            id: box
            objectName: "WorkspaceRangeBox"
            visible: strip.hasRange
            readonly property var geometry: KitRules.stripBox(strip.rangeStart, strip.rangeEnd, strip.duration, bar.width)
            x: geometry.x
            width: geometry.width
            height: bar.height
            Rectangle {
                anchors.fill: parent
                anchors.margins: -1.75
                radius: 3 + 1.75
                color: "transparent"
                border.width: 3.5
                border.color: KitPalette.workspaceAccentTint
            }
            Rectangle {
                anchors.fill: parent
                radius: 3
                color: "transparent"
                border.width: 2
                border.color: "white"
            }
            Repeater {
                model: strip.interactive ? 2 : 0
                Rectangle {
                    required property int index
                    width: 4
                    height: Math.max(bar.height - 8, 6)
                    radius: 2
                    color: "white"
                    border.width: 0.5
                    border.color: Qt.rgba(0, 0, 0, 0.28)
                    anchors.verticalCenter: parent.verticalCenter
                    x: index === 0 ? -2 : box.width - 2
                }
            }
        }
        DragHandler {
            enabled: strip.interactive
            target: null
            dragThreshold: 0
            onActiveChanged: {
                if (active) strip.pressAt(centroid.pressPosition.x);
                else strip.release();
            }
            onTranslationChanged: if (active) strip.dragBy(translation.x)
        }
    }
    RowLayout {
        visible: strip.showsTimes
        Layout.fillWidth: true
        spacing: 0
        Accessible.ignored: true
        Repeater {
            model: 5
            RowLayout {
                required property int index
                spacing: 0
                Layout.fillWidth: index > 0
                Item { visible: index > 0; Layout.fillWidth: true; Layout.minimumWidth: 4 }
                Text {
                    objectName: "WorkspaceRangeTime" + index
                    text: KitRules.stripTimeText(strip.duration * index * 0.25)
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(10)
                    color: KitPalette.scaleText
                }
            }
        }
    }
}
