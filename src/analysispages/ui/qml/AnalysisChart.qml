import QtQuick
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0

// A figure of a module page at the width of its card, in the look of the page, read as a graphic
// with the figure's name and value.
ChartItem {
    width: parent ? parent.width : 0
    height: implicitHeight
    dark: KitPalette.isDark
    Accessible.role: Accessible.Graphic
    Accessible.name: figure.accessibleName
    Accessible.description: figure.accessibleValue
}
