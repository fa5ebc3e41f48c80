import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A compact bottom sheet: as wide as the window with 28-point top corners, the sheet ground and a
// grabber. `fitsContent` makes it as tall as its content plus 6 points, at most three quarters
// of the window (320 points before the content was first measured); otherwise it is the window's
// height, or the window below `top` (at least half of it). A downward drag of the grabber
// dismisses it unless `dismissable` is false; the content's header cancels through the
// environment's dismiss action. Models above a sheet keep its state: closing only hides it.
Popup {
    id: sheet
    property bool fitsContent: true
    property var top: undefined
    property bool dismissable: true
    default property alias content: body.data
    readonly property real windowHeight: parent ? parent.height : 0
    readonly property var measured: body.implicitHeight > 0 ? body.implicitHeight + 6 : undefined
    // The most a fitted sheet's content may take of this window: content that needs more scrolls.
    readonly property real fittedRoom:
        PhoneRules.fittedSheetHeight(1e6, windowHeight > 0 ? windowHeight : undefined) - 6
    property real dragDown: 0
    signal dismissed()

    function dismiss() {
        sheet.close()
        sheet.dismissed()
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    x: 0
    width: parent ? parent.width : 390
    height: fitsContent ? PhoneRules.fittedSheetHeight(measured, windowHeight > 0 ? windowHeight : undefined)
                        : PhoneRules.fullSheetHeight(top, windowHeight > 0 ? windowHeight : undefined)
    y: windowHeight - height
    closePolicy: dismissable ? Popup.CloseOnEscape : Popup.NoAutoClose
    CompactEnvironment.phoneDismiss: function() { sheet.dismiss() }

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, PhonePalette.isDark ? 0.48 : 0.25) }
    enter: Transition {
        NumberAnimation { property: "dragDown"; from: sheet.height; to: 0; duration: 260; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "dragDown"; from: sheet.dragDown; to: sheet.height; duration: 200; easing.type: Easing.InCubic }
    }
    // The window's presentations count this sheet once while it opens or closes, however the two
    // overlap (a close during the opening), and drop it when it is destroyed on the way (its page
    // popped): a count left behind would hold every later share of the window.
    onAboutToShow: PhonePresentations.transitionChanged(sheet, true)
    onOpened: PhonePresentations.transitionChanged(sheet, false)
    onAboutToHide: PhonePresentations.transitionChanged(sheet, true)
    onClosed: {
        PhonePresentations.transitionChanged(sheet, false)
        dragDown = 0
    }

    background: Item {
        clip: true
        Rectangle {
            y: sheet.dragDown
            width: parent.width
            height: parent.height + 28
            radius: PhoneMetrics.sheetCornerRadius
            color: PhonePalette.sheetGround
        }
    }
    // The content, moved with the sheet while its grabber is dragged.
    Item {
        width: sheet.availableWidth
        height: sheet.availableHeight
        y: sheet.dragDown
        Column {
            id: body
            width: parent.width
            spacing: 0
        }
        Rectangle {
            objectName: "PhoneSheetGrabber"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 5
            width: 36
            height: 5
            radius: 2.5
            color: PhonePalette.isDark ? Qt.rgba(1, 1, 1, 0.3) : Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.3)
            Accessible.ignored: true
        }
        Item {
            objectName: "PhoneSheetGrabArea"
            width: parent.width
            height: 22
            DragHandler {
                target: null
                enabled: sheet.dismissable
                xAxis.enabled: false
                onTranslationChanged: if (active) sheet.dragDown = Math.max(0, translation.y)
                onActiveChanged: {
                    if (active) return
                    if (sheet.dragDown > Math.min(120, sheet.height * 0.25)) sheet.dismiss()
                    else sheet.dragDown = 0
                }
            }
        }
    }
}
