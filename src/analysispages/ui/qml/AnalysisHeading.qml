import QtQuick
import Nevoscan.Kit 1.0

// A card's heading in a module page: 12 pt semibold.
Text {
    font.pointSize: KitMetrics.pointSize(12)
    font.weight: Font.DemiBold
    color: KitPalette.workspaceText
}
