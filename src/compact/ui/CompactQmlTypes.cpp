#include "compact/ui/CompactQmlTypes.h"

// Generated with the module's type registrations (cmake/Compact.cmake).
extern void qml_register_types_Nevoscan_Compact();

void registerCompactQmlTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    qml_register_types_Nevoscan_Compact();
}
