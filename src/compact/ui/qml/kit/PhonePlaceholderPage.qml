import QtQuick
import Nevoscan.Compact

// What a compact tab or page shows until its own page is built: the page ground, its title as a
// tab header, and an empty state saying it is on its way.
PhonePage {
    id: placeholder
    property string title
    property string icon: "square.dashed"
    property string line: "This part of the compact layout is not built yet. Widen the window to use it in the workspace."
    property bool asTab: true
    property bool showsBack: false

    objectName: "PhonePlaceholderPage"

    PhoneTabHeader {
        visible: placeholder.asTab
        words: [placeholder.title]
    }
    PhonePageHeader {
        visible: !placeholder.asTab
        title: placeholder.title
        leading: placeholder.showsBack ? "back" : "close"
    }
    PhoneEmptyState {
        anchors.verticalCenter: parent.verticalCenter
        icon: placeholder.icon
        title: placeholder.title
        line: placeholder.line
    }
}
