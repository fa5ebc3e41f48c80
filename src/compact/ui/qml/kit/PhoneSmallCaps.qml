import QtQuick
import Nevoscan.Compact

// The small upper-case caption above a group of controls.
PhoneLineText {
    property string title
    text: title
    upperCase: true
    tracking: 0.99
    fontName: "smallCapsSemibold11"
    color: PhonePalette.mutedText
}
