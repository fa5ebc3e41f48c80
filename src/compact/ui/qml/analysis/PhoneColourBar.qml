pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The strip that explains a heat map's colours: the gradient from the leading to the trailing
// edge with 3-point corners, and under it the low, middle and high texts.
Column {
    id: bar
    // [{colour: {light, dark}, location}]
    property var stops: []
    property string low
    property string high
    property string middle: ""
    property real stripHeight: 8
    property real topSpacing: 6

    objectName: "PhoneColourBar"
    topPadding: topSpacing
    spacing: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: middle.length > 0 ? low + ", " + middle + ", " + high : low + ", " + high

    Canvas {
        objectName: "PhoneColourBarStrip"
        width: bar.width
        height: bar.stripHeight
        readonly property bool dark: PhonePalette.isDark
        onDarkChanged: requestPaint()
        onWidthChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const g = ctx.createLinearGradient(0, 0, width, 0);
            for (const s of bar.stops)
                g.addColorStop(Math.max(0, Math.min(1, s.location)), dark ? s.colour.dark : s.colour.light);
            ctx.fillStyle = g;
            ctx.beginPath();
            ctx.roundedRect(0, 0, width, height, 3, 3);
            ctx.fill();
        }
    }
    Item {
        width: bar.width
        height: 13
        Repeater {
            model: [{text: bar.low, align: Text.AlignLeft}, {text: bar.middle, align: Text.AlignHCenter},
                    {text: bar.high, align: Text.AlignRight}]
            Text {
                required property var modelData
                anchors.fill: parent
                horizontalAlignment: modelData.align
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                font: PhoneMetrics.fontOf(10, "regular")
                color: PhonePalette.mutedText
                text: modelData.text
            }
        }
    }
}
