import QtQuick
import Nevoscan.Kit 1.0

// A footnote in a module page: 11 pt secondary text, wrapped.
Text {
    font.pointSize: KitMetrics.pointSize(11)
    color: KitPalette.workspaceSecondaryText
    wrapMode: Text.WordWrap
}
