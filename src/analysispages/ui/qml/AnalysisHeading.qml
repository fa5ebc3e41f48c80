import QtQuick
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// A card's heading in a module page: 12 pt semibold.
Text {
    font.pointSize: KitMetrics.pointSize(12)
    font.weight: Font.DemiBold
    color: KitPalette.workspaceText
}
