import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A numbered section label in a picture, placed as the handoff sheet places its own (its circle
// 22 points in from the picture's edge); `mark` names the circle and title line, so a badge in
// its top-leading corner sits over the printed number.
Item {
    id: label
    property int number: 1
    property string title
    property string note: ""
    property string mark: ""

    width: parent ? parent.width : 402
    implicitHeight: face.implicitHeight
    height: implicitHeight

    PhoneNumberedLabel {
        id: face
        width: parent.width
        number: label.number
        title: label.title
        note: label.note
    }
    Item {
        x: 22
        y: 18
        width: label.width - 44
        height: 20
        UserGuideMark.mark: label.mark
    }
}
