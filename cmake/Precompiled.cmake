# Precompiled headers, one per family of targets compiled with the same flags: the core's layer
# libraries and the programs over them share one of the standard headers nearly every file
# includes; the GoogleTest programs share one with GoogleTest as well (104,000 lines a test file
# would otherwise read each time); the Qt library, the program and the Qt tests share one with the
# Qt Core, QML and Quick headers the view-models use. A family's first target builds it, the others
# reuse it. Only headers that never change with the project's own code are in them, so an edit
# rebuilds no more than before.
option(NEVOSCAN_PCH "Precompiled headers for the core, the Qt code and the GoogleTest programs" ON)

set(NEVOSCAN_PCH_core
  <algorithm> <array> <cmath> <cstddef> <cstdint> <filesystem> <functional> <limits> <map>
  <memory> <optional> <set> <span> <string> <string_view> <utility> <variant> <vector>)
set(NEVOSCAN_PCH_tests ${NEVOSCAN_PCH_core} <gtest/gtest.h>)
set(NEVOSCAN_PCH_qt ${NEVOSCAN_PCH_core}
  <QColor> <QDir> <QObject> <QPointer> <QQmlEngine> <QQuickItem> <QString> <QStringList> <QUrl>
  <QUuid> <QVariant> <QVariantList> <QVariantMap>)

# GCC 12 forgets that code read from a precompiled header comes from system headers when it checks
# memory accesses after inlining: std::string's own copies, inlined into our string concatenations
# (`a + "/" + b`), are then reported as out of bounds, overflowing or over-reading (-Warray-bounds,
# -Wstringop-overflow, -Wstringop-overread) -- the same false reports it keeps quiet about without
# the precompiled header. Only targets with a precompiled header leave out these three diagnostics,
# and only under GCC 12; AddressSanitizer checks the same accesses when the tests run.
set(NEVOSCAN_PCH_QUIET "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(NEVOSCAN_PCH_QUIET -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# nevoscan_precompiled_headers(<target> <family>): gives the target its family's precompiled
# header (family: core, tests or qt); the first target of a family builds it.
function(nevoscan_precompiled_headers target family)
  if(NOT NEVOSCAN_PCH)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${NEVOSCAN_PCH_QUIET})
  get_property(owner GLOBAL PROPERTY NEVOSCAN_PCH_OWNER_${family})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${NEVOSCAN_PCH_${family}})
    set_property(GLOBAL PROPERTY NEVOSCAN_PCH_OWNER_${family} ${target})
  endif()
endfunction()
