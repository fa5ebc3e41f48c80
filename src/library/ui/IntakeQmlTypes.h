#pragma once

// Registers the file intake's, the naming panel's and the CSV panel's types under
// "Nevoscan.Library 1.0".
void registerIntakeQmlTypes();
