import QtQuick
import Nevoscan.Compact

// A one-line caption in two tones: the semibold lead straight followed by the muted rest, cut to
// one line.
PhoneLineText {
    id: caption
    property string lead: ""
    property string rest: ""

    textFormat: Text.StyledText
    fontName: "preprocessHostRegular12_5"
    boxHeight: 17.67
    color: PhonePalette.tertiaryText
    Accessible.name: lead + rest
    text: (lead.length > 0 ? "<b><font color=\"" + PhonePalette.bodyText + "\">" + escaped(lead) + "</font></b>" : "")
          + escaped(rest)
    function escaped(t) {
        return t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
