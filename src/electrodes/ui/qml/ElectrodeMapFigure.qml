import QtQuick
import Nevoscan.Kit
import Nevoscan.Electrodes

// The head figure of an electrode map page: its five painted layers (head with the thin lines,
// selected lines, electrodes, filled electrodes, bad marks), the label of the electrode under the
// pointer, and one accessibility element per drawable line and placed electrode.
Item {
    id: head
    property ElectrodeMapFigureModel figure: null

    implicitHeight: head.figure ? head.figure.figureHeight : 0
    height: implicitHeight
    objectName: "ElectrodeMapHead"
    onWidthChanged: if (head.figure) head.figure.figureWidth = width
    onFigureChanged: if (head.figure) head.figure.figureWidth = width
    Binding { target: head.figure; property: "dark"; value: KitPalette.isDark; when: head.figure !== null }
    Binding { target: head.figure; property: "accent"; value: KitPalette.workspaceAccentFill; when: head.figure !== null }
    Binding { target: head.figure; property: "accentText"; value: KitPalette.workspaceAccentColor; when: head.figure !== null }
    Binding { target: head.figure; property: "accentForeground"; value: KitPalette.workspaceAccentForeground; when: head.figure !== null }
    Accessible.role: Accessible.Grouping
    Accessible.name: "Head seen from above, nose up, the patient's left on the left"

    Repeater {
        model: ["head", "selectedLines", "electrodes", "filledElectrodes", "badMarks"]
        ElectrodeMapLayer {
            required property string modelData
            objectName: "ElectrodeMapLayer-" + modelData
            anchors.fill: parent
            figure: head.figure
            drawing: modelData
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: (mouse) => head.figure.tapAt(mouse.x, mouse.y)
        onPositionChanged: (mouse) => head.figure.hoverAt(mouse.x, mouse.y)
        onExited: head.figure.pointerLeft()
    }

    Repeater {
        model: head.figure ? head.figure.lines : []
        Item {
            required property var modelData
            objectName: modelData.identifier
            x: modelData.x - 10
            y: modelData.y - 10
            width: 20
            height: 20
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.description: modelData.hint
            Accessible.selected: modelData.selected
            Accessible.onPressAction: head.figure.tapLine(modelData.id)
            property string value: modelData.value
        }
    }
    Repeater {
        model: head.figure ? head.figure.electrodes : []
        Item {
            required property var modelData
            objectName: modelData.identifier
            x: modelData.x - 9
            y: modelData.y - 9
            width: 18
            height: 18
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.description: modelData.hint
            Accessible.selected: modelData.filled
            Accessible.onPressAction: head.figure.tapElectrode(modelData.id)
            property string value: modelData.value
        }
    }

    // The pointed electrode's name with its value or place.
    Rectangle {
        id: pointer
        objectName: "ElectrodeMapPointerLabel"
        readonly property var label: head.figure ? head.figure.pointerLabel : ({})
        visible: opacity > 0
        opacity: label.text !== undefined ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        x: label.x !== undefined ? label.x - width / 2 : 0
        y: label.y !== undefined ? label.y - height / 2 : 0
        width: pointerText.implicitWidth + 12
        height: pointerText.implicitHeight + 4
        radius: height / 2
        color: KitPalette.isDark ? "#2E2E2E" : "#FFFFFF"
        border.width: 1
        border.color: KitPalette.workspaceControlLine
        Text {
            id: pointerText
            anchors.centerIn: parent
            text: pointer.label.text !== undefined ? pointer.label.text : ""
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(10)
            color: KitPalette.text
        }
    }
}
