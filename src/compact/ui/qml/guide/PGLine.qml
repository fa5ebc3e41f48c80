import QtQuick
import Nevoscan.Compact

// The divider between two rows of a picture's card, 16 points in from the leading edge.
PhoneSeparator {
    leading: 16
    color: PhonePalette.hairline
}
