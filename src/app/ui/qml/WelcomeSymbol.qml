import QtQuick
import QtQuick.Controls

// A point's symbol, drawn from a glyph of the bundled font until the symbol set is bundled.
Label {
    id: symbolView
    property string symbol: ""
    readonly property var glyphs: ({
        "checkmark.shield": "\u2713", "cloud": "\u2601", "clock.arrow.circlepath": "\u21BA",
        "doc": "\u25A4", "tablecells": "\u25A6", "person.2": "\u263A",
        "waveform.path.ecg": "\u223F", "wand.and.stars": "\u2605", "chart.xyaxis.line": "\u2197",
        "shippingbox": "\u25A3", "book": "\u25AD", "questionmark.circle": "?"
    })
    text: glyphs[symbol] || "\u2022"
    font.pixelSize: 17
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
