import QtQuick
import Nevoscan.Compact
import Nevoscan.Analysis

// A recording's activity strip in the compact layout (the shared strip view of the analysis
// folder): the feed and the recording it draws, its corner radius and placeholder colour.
Item {
    id: strip
    property var source
    property string recordingId: ""
    property real cornerRadius: 3
    property color placeholder: "transparent"

    Accessible.ignored: true
    RecordingActivityStrip {
        id: view
        anchors.fill: parent
        // The id's text becomes the view's QUuid when it is set.
        // qmllint disable type
        recordingId: strip.recordingId
        // qmllint enable type
        cornerRadius: strip.cornerRadius
        placeholder: strip.placeholder
        Accessible.ignored: true
    }
    // A page without strips (tests, tools) passes none.
    Binding {
        target: view
        property: "source"
        value: strip.source
        when: strip.source !== undefined && strip.source !== null
    }
}
