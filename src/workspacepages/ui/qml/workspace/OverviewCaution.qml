import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages as Analysis

// A caution under a column's card: the warning symbol and a wrapping sentence in the caution
// colour, indented by the column margin and 4.
Item {
    id: caution
    property string text
    Analysis.AnalysisSectionStyle { id: looks }
    implicitHeight: visible ? line.implicitHeight + 10 : 0
    RowLayout {
        id: line
        x: 20
        width: caution.width - 40
        spacing: 5
        KitSymbol { name: "exclamationmark.triangle"; size: 11.5; color: looks.dark ? "#FFBD6B" : "#A8600D"; Layout.alignment: Qt.AlignTop }
        Text {
            Layout.fillWidth: true
            text: caution.text
            wrapMode: Text.Wrap
            font.pointSize: looks.pt(11.5)
            color: looks.dark ? "#FFBD6B" : "#A8600D"
            textFormat: Text.PlainText
        }
    }
}
