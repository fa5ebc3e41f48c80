# The core library: every source under src/ except the Qt folders (ui/) and the update plug-in.
file(GLOB_RECURSE NEVOSCAN_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER NEVOSCAN_CORE_SOURCES EXCLUDE REGEX "/ui/|/updater-plugin/")

# The core never sees Qt: a Qt include in a core file stops the configure step here, and the
# compile would fail anyway because no Qt include folder is on the core's path.
foreach(source IN LISTS NEVOSCAN_CORE_SOURCES)
  file(STRINGS ${source} qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q[A-Za-z]")
  if(qt_includes)
    message(FATAL_ERROR "Qt include in a core file (Qt code belongs under a ui/ folder): ${source}")
  endif()
endforeach()

add_library(nevoscan_core STATIC ${NEVOSCAN_CORE_SOURCES})
target_include_directories(nevoscan_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(nevoscan_core PRIVATE ${NEVOSCAN_WARNINGS})
target_link_libraries(nevoscan_core PUBLIC
  Threads::Threads OpenSSL::Crypto nlohmann_json::nlohmann_json Eigen3::Eigen
  PkgConfig::FFTW3 PkgConfig::CAIRO PkgConfig::LIBZIP ICU::uc ICU::i18n)
