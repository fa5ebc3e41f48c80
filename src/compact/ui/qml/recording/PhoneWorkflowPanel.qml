pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The recording page's pull-up workflow panel: the head (grabber, the action bar while K < 0.5,
// the Activity / Tools / Info switch), which a drag or flick raises and lowers, and the chosen
// section in a scroll area whose offset and pans are coupled to the panel (scrolling the low
// panel raises it; pulling down on raised content at its top lowers it).
Item {
    id: panel
    required property PhoneRecordingPageModel model
    required property var frame

    objectName: "RecordingWorkflowPanel"

    // The shape: top corners of 26 points, square bottom corners, the panel colour and a shadow
    // 8 points upwards.
    PhoneShadow {
        anchors.fill: parent
        cornerRadius: 26
        radius: 12
        offsetY: -8
        color: PhonePalette.recordingPageFill
    }
    Item {
        id: shape
        anchors.fill: parent
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + 26
            radius: 26
            color: PhonePalette.sheetGround
        }

        Column {
            id: head
            width: parent.width
            spacing: 0

            // The grabber: a tap toggles the panel.
            Item {
                objectName: "RecordingPanelGrabber"
                width: parent.width
                height: 8 + 5 + 10
                Accessible.role: Accessible.Button
                Accessible.name: panel.model.grabberLabel
                Accessible.onPressAction: panel.model.togglePanel()
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 8
                    width: 36
                    height: 5
                    radius: 2.5
                    color: PhonePalette.recordingPageFill2
                }
                TapHandler { onTapped: panel.model.togglePanel() }
            }

            PhoneBoundLoader {
                active: panel.frame.showsActionBar
                width: parent.width
                fillsWidth: true
                fillsHeight: true
                sourceComponent: PhoneWorkflowActionBar {
                    model: panel.model
                    opacity: panel.frame.actionBarOpacity
                }
            }

            // The head's drag (at least 6 points, the head's whole rectangle), recognised with the
            // taps inside it; its end is judged by where the flick would have come to rest.
            DragHandler {
                id: headDrag
                objectName: "RecordingPanelDrag"
                target: null
                xAxis.enabled: false
                dragThreshold: 6
                grabPermissions: PointerHandler.CanTakeOverFromAnything
                // The finger's recent positions: the release velocity is measured over the last
                // 100 ms, and a finger that rested before letting go has none.
                property var samples: []
                function velocity() {
                    const now = Date.now()
                    const recent = samples.filter((p) => now - p.t <= 100)
                    if (recent.length < 2) return 0
                    const first = recent[0]
                    const last = recent[recent.length - 1]
                    return last.t > first.t ? (last.y - first.y) / ((last.t - first.t) / 1000) : 0
                }
                onTranslationChanged: {
                    if (!active) return
                    samples.push({ t: Date.now(), y: translation.y })
                    if (samples.length > 12) samples.shift()
                    panel.model.panelDragChanged(translation.y)
                }
                onActiveChanged: {
                    if (active) {
                        samples = []
                        return
                    }
                    const last = samples.length > 0 ? samples[samples.length - 1].y : 0
                    panel.model.panelDragEnded(last, velocity())
                    samples = []
                }
            }

            Item {
                width: parent.width
                height: 18 + switcher.height + 2
                PhoneWordSwitch {
                    id: switcher
                    objectName: "RecordingSectionSwitch"
                    x: 22
                    y: 18
                    style: "page"
                    words: ["Activity", "Tools", "Info"]
                    selection: panel.model.section === 1 || panel.model.section === 2 ? panel.model.section : 0
                    onSelected: (index) => panel.model.section = index
                }
            }
        }

        Flickable {
            id: scroller
            objectName: "RecordingPanelScroll"
            y: head.height
            width: parent.width
            height: Math.max(0, parent.height - head.height)
            contentWidth: width
            contentHeight: content.height + 24
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: content
                width: scroller.width
                PhoneBoundLoader {
                    width: parent.width
                    fillsWidth: true
                    sourceComponent: panel.model.shownSection === "tools" ? tools
                                   : panel.model.shownSection === "info" ? info : activity
                }
            }
        }
        PhoneScrollWatcher {
            flickable: scroller
            onOffset: (position) => panel.model.scrollOffsetChanged(position)
            onPan: (phase, translation, start) => {
                if (phase === "began") panel.model.scrollPanBegan(start)
                else if (phase === "changed") panel.model.scrollPanChanged(translation)
                else panel.model.scrollPanEnded()
            }
        }
    }

    Component {
        id: activity
        PhoneRecordingActivitySection { model: panel.model }
    }
    Component {
        id: tools
        PhoneRecordingToolsSection { model: panel.model }
    }
    Component {
        id: info
        PhoneRecordingInfoSection { model: panel.model }
    }
}
