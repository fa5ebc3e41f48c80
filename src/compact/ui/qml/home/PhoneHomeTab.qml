import QtQuick
import Nevoscan.Compact

// The Home tab of the compact layout: the Home view over the window's Home model, made once the
// window model is there.
Item {
    id: tab
    property CompactWindowModel compact: null
    readonly property PhoneHomeModel home: compact ? compact.makeHome(tab) : null
    readonly property bool hidesTabBar: view.item ? (view.item as PhoneHomeView).hidesTabBar : false

    Loader {
        id: view
        anchors.fill: parent
        active: tab.home !== null
        sourceComponent: Component {
            PhoneHomeView { home: tab.home; compact: tab.compact }
        }
    }
}
