pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Where a link's recording or saved run is no longer in the library: the title in the header and
// the empty state, "It is no longer in this library.", and Back (or Close in a cover).
PhonePage {
    id: page
    property string title
    // "close" in a cover of its own.
    property string leading: "back"
    objectName: "PhoneUnavailablePage"

    PhonePageHeader {
        id: header
        width: parent.width
        title: page.title
        leading: page.leading
        titleInset: 66
    }
    PhoneEmptyState {
        anchors.horizontalCenter: parent.horizontalCenter
        y: header.height + 186
        icon: "exclamationmark.triangle"
        title: page.title
        line: "It is no longer in this library."
    }
}
