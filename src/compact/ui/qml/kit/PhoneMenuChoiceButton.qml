import QtQuick
import Nevoscan.Compact

// A menu entry with a title and a subtitle line that shows the check mark while chosen; picking
// it runs `triggered`, again when it is already chosen.
PhoneMenuChoice {
}
