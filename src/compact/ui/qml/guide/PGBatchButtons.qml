import QtQuick
import Nevoscan.Compact

// The button bar of the batch pictures: "Back" and a filled second button, 10 points apart,
// 16 points in at the sides and 14 below what comes before. `mark` names the second button.
Item {
    id: bar
    property string title
    property string mark: ""

    width: parent ? parent.width : 402
    implicitHeight: 14 + 48
    height: implicitHeight

    PGButton { x: 16; y: 14; width: (bar.width - 42) / 2; title: "Back" }
    PGButton {
        x: 16 + (bar.width - 42) / 2 + 10
        y: 14
        width: (bar.width - 42) / 2
        title: bar.title
        filled: true
        mark: bar.mark
    }
}
