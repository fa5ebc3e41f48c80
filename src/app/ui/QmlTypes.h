#pragma once

// Registers every C++ type that the application's QML uses: each folder's own registration
// function, called once before the first QML file is loaded (the application and the tests).
void registerNevoscanQmlTypes();

// The app folder's own types (the application model and the root's view-models).
void registerAppQmlTypes();
