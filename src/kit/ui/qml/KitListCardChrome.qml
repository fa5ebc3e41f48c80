import QtQuick

// The column card's look around an existing view: full width within the column margin, card
// ground, rounded 10 with its line, and a gap of 10 below.
KitColumnCard {
    gapBelow: 10
}
