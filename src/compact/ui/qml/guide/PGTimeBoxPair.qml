import QtQuick
import Nevoscan.Compact

// A picture's two time boxes side by side, 8 points apart: "Start" and "End" showing the given
// seconds as the Start Analysis panel's boxes do; a commit changes nothing.
Row {
    id: pair
    property real start: 0
    property real end: 0

    width: parent ? parent.width : 370
    spacing: 8
    PhoneTimeBox {
        width: (pair.width - 8) / 2
        title: "Start"
        valueText: PhoneGuideRules.timeBoxText(pair.start)
        identifier: "GuidePictureStart"
    }
    PhoneTimeBox {
        width: (pair.width - 8) / 2
        title: "End"
        valueText: PhoneGuideRules.timeBoxText(pair.end)
        identifier: "GuidePictureEnd"
    }
}
