pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The header of the batch pictures: "New Batch Job" with a close mark, "Step N of 6: title" and
// six capsules, those up to the step in blue. The bar carries the batchExport mark on step 1 only.
Item {
    id: header
    property int step: 1
    property string title

    width: parent ? parent.width : 402
    implicitHeight: stack.height + 10
    height: implicitHeight

    Column {
        id: stack
        x: 16
        width: header.width - 32
        spacing: 8
        Item {
            width: parent.width
            height: heading.implicitHeight
            Text {
                id: heading
                anchors.horizontalCenter: parent.horizontalCenter
                text: "New Batch Job"
                font: PhoneMetrics.fontOf(15, "semibold")
                color: PhonePalette.primaryText
            }
            PhoneIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 15
                name: "xmark"
                weight: "semibold"
                color: PhonePalette.primaryText
            }
        }
        PGSmallText {
            objectName: "PGBatchHeaderStep"
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: "Step " + header.step + " of 6: " + header.title
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180
            spacing: 4
            UserGuideMark.mark: header.step === 1 ? "batchExport" : ""
            Repeater {
                model: 6
                delegate: Rectangle {
                    required property int index
                    width: (180 - 5 * 4) / 6
                    height: 3
                    radius: 1.5
                    color: index + 1 <= header.step ? PhonePalette.systemBlue : PhonePalette.hairline
                }
            }
        }
    }
}
