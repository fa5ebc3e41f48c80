import QtQuick

// The kit's former name of the one symbol component: a WorkspaceSymbol (name, size, colour,
// bold, weight), kept so that screens written against it keep working.
WorkspaceSymbol {
}
