import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// A compact page's own header bar: the title (and subtitle) centred, a round back or close
// button on the leading side ("back", "close" or "none"), the page's buttons on the trailing
// side. The button runs `back()` when `handlesBack` is set, else pops the stack the page is on,
// else runs the environment's dismiss action (the sheet's or cover's close). 50 points high, 62
// when the title may take two lines. A title that one line cuts even shrunk to 80 % (a long
// module name in the least window) takes two lines in the room between the buttons, shrinking to
// 80 % where two lines need it, so no word of it is lost.
Item {
    id: header
    property string title
    property string subtitle: ""
    property string leading: "back"
    property real titleInset: 66
    property bool wrapsTitle: false
    property bool handlesBack: false
    // The stack to pop when nobody handles back; null: the stack of the page the header is on.
    property StackView navigationStack: null
    default property alias trailing: trailingRow.data
    signal back()

    function goBack() {
        if (handlesBack) {
            back()
            return
        }
        let stack = navigationStack
        for (let up = header.parent; !stack && up; up = up.parent)
            if (up.StackView.view) stack = up.StackView.view
        if (stack && stack.depth > 1) stack.pop()
        else header.CompactEnvironment.dismiss()
    }

    // The title's room when it is centred with its inset on both sides.
    readonly property real centredWidth: Math.max(0, header.width - 2 * header.titleInset)
    readonly property bool titleOverflows: !wrapsTitle && oneLineTitle.advanceWidth * 0.8 > centredWidth
    readonly property bool titleWraps: wrapsTitle || titleOverflows

    width: parent ? parent.width : implicitWidth
    implicitHeight: titleWraps ? 62 : 50

    TextMetrics {
        id: oneLineTitle
        font: PhoneMetrics.font("pageHeaderTitle")
        text: header.title
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8
        PhoneRoundButton {
            id: leadingButton
            visible: header.leading === "back" || header.leading === "close"
            icon: header.leading === "close" ? "xmark" : "chevron.left"
            label: header.leading === "close" ? "Close" : "Back"
            style: "plain"
            identifier: header.leading === "close" ? "PhoneClose" : "PhoneBack"
            onClicked: header.goBack()
        }
        Item { Layout.fillWidth: true }
        Row { id: trailingRow; spacing: 8 }
    }
    Column {
        id: titleBlock
        // An overflowing title is centred between the leading button and the trailing ones.
        readonly property real start: 16 + (leadingButton.visible ? leadingButton.width + 8 : 0)
        readonly property real end: header.width - 16 - (trailingRow.width > 0 ? trailingRow.width + 8 : 0)
        x: header.titleOverflows ? start : header.titleInset
        anchors.verticalCenter: parent.verticalCenter
        width: header.titleOverflows ? Math.max(0, end - start) : header.centredWidth
        spacing: 1
        Accessible.role: Accessible.Heading
        Accessible.name: header.subtitle.length > 0 ? header.title + ", " + header.subtitle : header.title
        Text {
            objectName: "PhonePageTitle"
            width: parent.width
            text: header.title
            font: PhoneMetrics.font(header.titleWraps ? "pageHeaderButton" : "pageHeaderTitle")
            color: PhonePalette.primaryText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            wrapMode: header.titleOverflows ? Text.WordWrap : header.titleWraps ? Text.Wrap : Text.NoWrap
            // An overflowing title is fitted into its two lines' height instead of being cut.
            maximumLineCount: header.titleOverflows ? 3 : header.titleWraps ? 2 : 1
            fontSizeMode: header.titleOverflows ? Text.Fit : header.titleWraps ? Text.FixedSize : Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            height: header.titleOverflows ? 2 * 18.125 : header.titleWraps ? implicitHeight : PhoneMetrics.lineBox(16.5)
            lineHeightMode: header.titleWraps ? Text.FixedHeight : Text.ProportionalHeight
            lineHeight: header.titleWraps ? 18.125 : 1
        }
        PhoneLineText {
            width: parent.width
            visible: header.subtitle.length > 0
            text: header.subtitle
            fontName: "pageHeaderSubtitle"
            color: PhonePalette.tertiaryText
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
