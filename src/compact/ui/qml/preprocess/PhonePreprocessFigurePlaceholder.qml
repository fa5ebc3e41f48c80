import QtQuick
import Nevoscan.Compact

// Where a figure will be: one line of text centred in a box as wide as the space, 116 points tall.
Item {
    id: placeholder
    property string text

    objectName: "PhonePreprocessFigurePlaceholder"
    width: parent ? parent.width : 300
    implicitHeight: 116
    height: 116
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    PhoneLineText {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, placeholder.width)
        horizontalAlignment: Text.AlignHCenter
        text: placeholder.text
        fontName: "preprocessHostRegular12_5"
        color: PhonePalette.tertiaryText
    }
}
