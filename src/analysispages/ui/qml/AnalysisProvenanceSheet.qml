import QtQuick
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Data & Processing History of a module page's result in the large sheet, kept inside the
// page (`within`).
KitSheet {
    id: sheet
    property Item within
    property var detail
    sheetSize: ({width: Math.min(760, within.width - 40), height: Math.min(720, within.height - 40)})
    ProvenanceDetailView {
        anchors.fill: parent
        detail: sheet.detail
        closes: true
        onCloseRequested: sheet.close()
    }
}
