#pragma once

// Registers the C++ types of the Nevoscan.Compact QML module (its QML files come with the
// module's resources). Safe to call more than once.
void registerCompactQmlTypes();
