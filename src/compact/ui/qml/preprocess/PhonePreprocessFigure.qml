import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The card every compact Prepare Signal figure sits in: the title with an optional information
// mark and a control at the row's right end, an optional caption line, then the chart and its
// legend without space between them. The chart is the default content; `legend` and `trailing`
// take one item each. An empty `info` or `caption` shows no mark or line.
PhoneCard {
    id: figure
    property string title
    property string info: ""
    property string caption: ""
    property string identifier: ""
    default property alias chart: chartSlot.data
    property alias legend: legendSlot.data
    property alias trailing: trailingSlot.data

    objectName: identifier
    keepsSideMargins: true
    content: Item {
        width: parent ? parent.width : 0
        implicitHeight: stack.implicitHeight
        Column {
            id: stack
            x: 14
            width: parent.width - 28
            topPadding: 13
            bottomPadding: 12
            spacing: 0

            RowLayout {
                id: titleRow
                width: stack.width
                spacing: 6
                PhoneLineText {
                    objectName: "PhonePreprocessFigureTitle"
                    Layout.maximumWidth: Math.max(0, titleRow.width - (infoMark.visible ? infoMark.width + 6 : 0)
                                                  - (trailingSlot.children.length > 0 ? trailingSlot.implicitWidth + 6 : 0))
                    text: figure.title
                    fontName: "preprocessFigureSemibold15"
                    color: PhonePalette.primaryText
                }
                PhoneInfoMark {
                    id: infoMark
                    visible: figure.info.length > 0
                    note: figure.info
                    title: figure.title
                    identifier: "PhoneInfo"
                }
                Item { Layout.fillWidth: true; implicitHeight: 1 }
                Item {
                    id: trailingSlot
                    objectName: "PhonePreprocessFigureTrailing"
                    visible: children.length > 0
                    implicitWidth: childrenRect.width
                    implicitHeight: childrenRect.height
                }
            }
            Item {
                visible: figure.caption.length > 0
                width: stack.width
                height: visible ? 2 + 15 + 8 : 0
                PhoneLineText {
                    objectName: "PhonePreprocessFigureCaption"
                    y: 2
                    width: parent.width
                    boxHeight: 15
                    text: figure.caption
                    fontName: "preprocessFigureRegular11_5"
                    color: PhonePalette.mutedText
                }
            }
            Item {
                id: chartSlot
                objectName: "PhonePreprocessFigureChart"
                width: stack.width
                implicitHeight: childrenRect.height
                height: implicitHeight
            }
            Item {
                id: legendSlot
                width: stack.width
                implicitHeight: childrenRect.height
                height: implicitHeight
            }
        }
    }
}
