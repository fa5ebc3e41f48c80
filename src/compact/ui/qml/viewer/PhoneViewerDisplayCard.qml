pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The floating card of window length, amplitude scale and rows on the screen. A choice is
// written at once through the caller; the card never closes itself.
Item {
    id: card
    property var windowOptions: []
    property var scaleOptions: []
    property var rowsOptions: []
    property real window: 10
    property var scaleValue
    property int rows: 0
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal windowChosen(real seconds)
    signal scaleChosen(var microvolts)
    signal rowsChosen(int rows)

    objectName: "ViewerDisplayCard"
    width: 310
    height: column.implicitHeight + 24
    PhoneViewerFloatGround {
        anchors.fill: parent
        radius: 18
        ground: card.colours.cardGround
    }
    Column {
        id: column
        y: 12
        width: parent.width
        PhoneViewerGroupLabel { title: "Window"; topSpace: 2; bottomSpace: 6 }
        PhoneViewerSegmented {
            identifier: "ViewerWindow"
            options: card.windowOptions
            selection: card.window
            onChosen: (value) => card.windowChosen(value)
        }
        PhoneViewerGroupLabel { title: "Scale"; topSpace: 12; bottomSpace: 6 }
        PhoneViewerSegmented {
            identifier: "ViewerScale"
            options: card.scaleOptions
            selection: card.scaleValue
            onChosen: (value) => card.scaleChosen(value)
        }
        PhoneViewerGroupLabel { title: "Rows on the screen"; topSpace: 12; bottomSpace: 6 }
        PhoneViewerSegmented {
            identifier: "ViewerRows"
            options: card.rowsOptions
            selection: card.rows
            onChosen: (value) => card.rowsChosen(value)
        }
    }
}
