import QtQuick
import Nevoscan.Compact

// The frosted ground behind a header that stays pinned while the page scrolls under it: the page
// ground at 0.9 over a translucent layer (no blur here), with a hairline along its bottom edge.
Item {
    Accessible.ignored: true
    Rectangle {
        anchors.fill: parent
        color: PhonePalette.pageGround
        opacity: 0.9
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: PhonePalette.pinnedHeaderRule
    }
}
