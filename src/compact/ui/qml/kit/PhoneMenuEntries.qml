import QtQml

// The entries of a menu made only when it first opens, handed over inside a Component:
//     menuEntries: Component { PhoneMenuEntries { PhoneMenuChoice { … } MenuSeparator {} } }
// The entries keep the context they are written in.
QtObject {
    default property list<QtObject> entries
}
