import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// One row of the annotation list's sheet layout: the kind's dot, the text (three lines at most)
// over its facts (time, length, kind, origin), then the show/hide, edit and jump buttons. The row
// holds no state; the list decides what the buttons do.
Item {
    id: row

    required property string annotationId
    required property string text
    required property string dotColor
    required property string timeText
    required property string lengthText
    required property string kindText
    required property string originText
    required property bool overlayVisible
    required property string identifier
    property var host
    signal toggleOverlay()
    signal edit()
    signal jump()

    component Fact: Row {
        id: fact
        property string symbol: ""
        property string value: ""
        spacing: 3
        KitSymbol {
            visible: fact.symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: fact.symbol
            size: 10
            color: KitPalette.platformSecondary
        }
        Text {
            text: fact.value
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(10)
            color: KitPalette.platformSecondary
        }
    }
    component RowButton: Button {
        id: rowButton
        property string symbol: ""
        width: 30
        height: 24
        padding: 0
        contentItem: Item {
            KitSymbol { anchors.centerIn: parent; name: rowButton.symbol; size: 12; color: KitPalette.text }
        }
    }

    objectName: identifier
    Accessible.role: Accessible.ListItem
    Accessible.name: identifier
    implicitHeight: Math.max(content.implicitHeight, buttons.implicitHeight)

    Rectangle {
        y: 5
        width: 10
        height: 10
        radius: 5
        color: row.host ? row.host.dotColor(row.dotColor) : "transparent"
        Accessible.ignored: true
    }
    Column {
        id: content
        x: 22
        width: Math.max(buttons.x - 12 - x, 0)
        spacing: 4
        Text {
            width: parent.width
            text: row.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pointSize: KitMetrics.pointSize(12)
            color: KitPalette.text
        }
        Row {
            spacing: 8
            Fact { objectName: "AnnotationRowTime"; symbol: "timer"; value: row.timeText }
            Fact { objectName: "AnnotationRowLength"; visible: row.lengthText !== ""; symbol: "arrow.left.and.right"; value: row.lengthText }
            Fact { value: row.kindText }
            Fact { value: row.originText }
        }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        spacing: 8
        RowButton {
            objectName: "AnnotationRowOverlay-" + row.annotationId
            symbol: row.overlayVisible ? "eye.fill" : "eye.slash"
            Accessible.name: row.overlayVisible ? "Hide annotation from EEG" : "Show annotation on EEG"
            onClicked: row.toggleOverlay()
        }
        RowButton {
            objectName: "AnnotationRowEdit-" + row.annotationId
            symbol: "pencil"
            Accessible.name: "Edit " + row.text
            onClicked: row.edit()
        }
        RowButton {
            objectName: "AnnotationRowJump-" + row.annotationId
            symbol: "arrowshape.turn.up.right"
            Accessible.name: "Jump to " + row.timeText
            onClicked: row.jump()
        }
    }
}
