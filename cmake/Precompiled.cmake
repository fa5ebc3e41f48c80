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

# The checking trees of CI's form compile the code that does no numeric work without optimisation
# (NEVOSCAN_UNOPTIMISED_LOGIC): the core's layers of records and application logic (the family
# "logic") and everything Qt (the family "qt": view-models, the QML compiled to C++, the program,
# the Qt tests and tools). That is a third less compile time for them; the signal, store and
# engine layers keep the tree's optimisation, so the checks that compute run at their speed.
option(NEVOSCAN_UNOPTIMISED_LOGIC "Compile the logic layers and the Qt code at -O0 (CI's checking trees)" OFF)
set(NEVOSCAN_PCH_logic ${NEVOSCAN_PCH_core})

# nevoscan_precompiled_headers(<target> <family>): gives the target its family's precompiled
# header (family: core, logic, tests or qt); the first target of a family builds it. The family
# also sets the optimisation where NEVOSCAN_UNOPTIMISED_LOGIC asks for it.
function(nevoscan_precompiled_headers target family)
  if(NEVOSCAN_UNOPTIMISED_LOGIC AND family MATCHES "^(logic|qt)$")
    target_compile_options(${target} PRIVATE -O0)
  endif()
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
