import QtQuick
import Nevoscan.Compact

// A picture's section label: small grey text, 22 points in at the sides, with the margins above
// and below that the picture gives.
Item {
    id: label
    property string text
    property real above: 0
    property real below: 6

    width: parent ? parent.width : 402
    implicitHeight: words.implicitHeight + above + below
    height: implicitHeight

    PGSmallText {
        id: words
        x: 22
        y: label.above
        width: label.width - 44
        text: label.text
    }
}
