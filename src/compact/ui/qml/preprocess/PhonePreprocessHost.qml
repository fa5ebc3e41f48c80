pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact Prepare Signal page of one recording carried full window in a cover, in a stack of
// its own (the component pages push there). The page's close closes the cover; so does the
// cover's own dismissal. `shown` raises and lowers it (the viewer binds its Preprocess flag).
PhoneCover {
    id: host
    property PhonePreparePageModel model: null
    // The window's compact model (Use in Analysis's sheet and module page).
    property CompactWindowModel compact: null
    property bool shown: false
    signal closed()

    objectName: "PhonePreprocessHost"
    onShownChanged: shown && model ? open() : close()
    // made already shown: it opens once it is in a window
    Component.onCompleted: if (shown && model) opener.start()
    Timer { id: opener; interval: 0; onTriggered: host.open() }

    function closeHost() {
        host.shown = false
        host.closed()
    }
    onDismissed: host.closeHost()

    PhoneNavigationStack {
        id: stack
        anchors.fill: parent
        initialItem: host.model ? pageComponent : null
    }
    Component {
        id: pageComponent
        PhonePreparePage {
            model: host.model
            compact: host.compact
            carried: true
            onCloseRequested: host.closeHost()
        }
    }
}
