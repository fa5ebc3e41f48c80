import QtQuick
import QtQuick.Layouts

// The bar that heads a list: the title upper-cased with its detail, then the trailing content;
// 30 points high on the bar ground with a hairline below.
Rectangle {
    id: bar
    property string title: ""
    property var detail: undefined
    property string identifier: ""
    default property alias trailing: trailingSlot.data
    AnalysisSectionStyle { id: looks }
    implicitHeight: 30
    color: looks.barGround
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8
        Row {
            objectName: bar.identifier
            spacing: 8
            Layout.fillWidth: true
            clip: true
            Accessible.role: Accessible.Heading
            Accessible.name: bar.title
            Text {
                text: bar.title.toUpperCase()
                font.pointSize: looks.pt(11)
                font.weight: Font.DemiBold
                font.letterSpacing: 0.33
                color: looks.tertiaryText
                textFormat: Text.PlainText
            }
            Text {
                visible: bar.detail !== undefined && bar.detail !== null
                text: visible ? bar.detail : ""
                font.pointSize: looks.pt(11.5)
                color: looks.tertiaryText
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        Row { id: trailingSlot }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
}
