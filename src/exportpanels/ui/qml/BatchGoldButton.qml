import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Nevoscan.Kit

// The Batch Handoff wizard's primary button: a 28-point rounded button filled with the gold
// gradient (top-leading to bottom-trailing), a white 45 % rim, the semibold label in dark brown;
// 0.8 while pressed, 0.45 when disabled. A busy mark or a symbol may lead the label, a symbol
// may follow it.
T.AbstractButton {
    id: control
    property string leadingSymbol: ""
    property bool showsBusy: false
    property string trailingSymbol: ""
    readonly property color textOnGold: Qt.rgba(0.20, 0.14, 0.03, 1)

    objectName: text
    Accessible.role: Accessible.Button
    Accessible.name: text
    hoverEnabled: true
    padding: 0
    implicitHeight: 28
    implicitWidth: Math.ceil(face.implicitWidth) + 28
    opacity: !enabled ? 0.45 : (down ? 0.8 : 1.0)

    contentItem: Item {
        Row {
            id: face
            anchors.centerIn: parent
            spacing: 6
            BusyIndicator {
                visible: control.showsBusy
                running: visible
                width: 14
                height: 14
                anchors.verticalCenter: parent.verticalCenter
                palette.dark: control.textOnGold
            }
            KitSymbol {
                visible: !control.showsBusy && control.leadingSymbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: control.leadingSymbol
                size: 12
                color: control.textOnGold
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.DemiBold
                color: control.textOnGold
            }
            KitSymbol {
                visible: control.trailingSymbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: control.trailingSymbol
                size: 11
                color: control.textOnGold
            }
        }
    }
    background: Rectangle {
        radius: 8
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.45)
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0.0; color: Qt.rgba(0.98, 0.92, 0.72, 1) }
            GradientStop { position: 0.45; color: Qt.rgba(0.92, 0.78, 0.40, 1) }
            GradientStop { position: 1.0; color: Qt.rgba(0.73, 0.52, 0.09, 1) }
        }
    }
}
