import QtQuick
import Nevoscan.Compact

// The Parameters page's first line: a change recomputes at once.
Item {
    objectName: "AnalysisRecomputeLine"
    width: parent ? parent.width : 390
    height: 12 + line.implicitHeight

    PhoneInfoLine {
        id: line
        x: 22
        y: 12
        width: parent.width - 44
        icon: "arrow.triangle.2.circlepath"
        tint: PhonePalette.secondaryText
        text: "A change recomputes the figures."
    }
}
