import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A full-screen cover: it fills the window on the page ground, without an animation coming or
// going. Its content closes it through the environment's dismiss action (the header's close).
Popup {
    id: cover
    signal dismissed()

    function dismiss() {
        cover.close()
        cover.dismissed()
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 390
    height: parent ? parent.height : 844
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    enter: null
    exit: null
    CompactEnvironment.phoneDismiss: function() { cover.dismiss() }
    background: Rectangle { color: PhonePalette.pageGround }
}
