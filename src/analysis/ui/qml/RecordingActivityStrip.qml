import QtQuick
import Nevoscan.Analysis

// A recording's amplitude activity strip; the host gives its size, corner radius and placeholder.
RecordingActivityStripView {
    id: strip
    objectName: "RecordingAmplitudeOverview"
    stripOpacity: hasStrip ? 1 : 0
    Behavior on stripOpacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Graphic
    Accessible.name: "Amplitude overview"
    Accessible.description: "Brighter where the signal is larger. A navigation aid, not a measurement."
}
