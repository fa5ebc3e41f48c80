import QtQuick
import Nevoscan.Compact

// Asks for light status-bar words while it is shown (the requests are counted; on this platform
// the words themselves are the window manager's and nothing changes).
Item {
    id: words
    property bool requested: false
    function update() {
        const want = visible
        if (want === requested) return
        requested = want
        PhonePresentations.requestLightStatusBarWords(want)
    }
    onVisibleChanged: update()
    Component.onCompleted: update()
    Component.onDestruction: if (requested) PhonePresentations.requestLightStatusBarWords(false)
}
