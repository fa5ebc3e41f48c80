#pragma once

// The JavaScript stack every QML engine of the program is made with. Creating a page allocates
// a slot on that stack for each object of its file, and a page that makes the pages it pushes
// (the compact tabs, each with its stack of record and module pages) holds those of every file
// it nests at once: past Qt's 4 MB the engine writes beyond its stack and the program crashes.
// Call before the first engine is made; a size set in the environment is kept.

#include <QtGlobal>

namespace nevo::qt {

inline void prepareQmlEngineStack() {
    if (!qEnvironmentVariableIsSet("QV4_JS_MAX_STACK_SIZE"))
        qputenv("QV4_JS_MAX_STACK_SIZE", QByteArrayLiteral("33554432"));  // 32 MB
}

}  // namespace nevo::qt
