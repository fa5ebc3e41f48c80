# The compact (narrow-window) layout's Qt code and QML: one QML module, Nevoscan.Compact, whose
# backing target is a static library of its own holding the C++ under src/compact/ui (its types
# registered declaratively, QML_ELEMENT and friends, so qmllint knows them). The application's UI
# library links it and it links the UI library back (static libraries may depend on each other).
# Its QML files lie flat in the module's resource folder, named by their files; every file imports
# Nevoscan.Compact for the module's C++ types. registerCompactQmlTypes() (compact/ui) registers the
# module's C++ types; the engine finds its files through the default import path under
# qrc:/qt-project.org/imports.
file(GLOB_RECURSE NEVOSCAN_COMPACT_UI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/compact/ui/*.cpp ${CMAKE_SOURCE_DIR}/src/compact/ui/*.h)
file(GLOB_RECURSE NEVOSCAN_COMPACT_QML CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/compact/ui/qml/*.qml)
list(SORT NEVOSCAN_COMPACT_QML)
foreach(file IN LISTS NEVOSCAN_COMPACT_QML)
  get_filename_component(name ${file} NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
endforeach()

qt_add_library(nevoscan_compact_ui STATIC)
qt_add_qml_module(nevoscan_compact_ui
  URI Nevoscan.Compact
  VERSION 1.0
  NO_PLUGIN
  RESOURCE_PREFIX /qt-project.org/imports
  OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/Nevoscan/Compact
  DEPENDENCIES QtQuick
  QML_FILES ${NEVOSCAN_COMPACT_QML}
  SOURCES ${NEVOSCAN_COMPACT_UI_SOURCES})
# The generated type registration includes each registered class's header by its file name.
set(NEVOSCAN_COMPACT_UI_FOLDERS "")
foreach(source IN LISTS NEVOSCAN_COMPACT_UI_SOURCES)
  get_filename_component(folder ${source} DIRECTORY)
  list(APPEND NEVOSCAN_COMPACT_UI_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES NEVOSCAN_COMPACT_UI_FOLDERS)
target_include_directories(nevoscan_compact_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(nevoscan_compact_ui PRIVATE ${NEVOSCAN_COMPACT_UI_FOLDERS})
target_compile_options(nevoscan_compact_ui PRIVATE ${NEVOSCAN_WARNINGS})
nevoscan_precompiled_headers(nevoscan_compact_ui qt)
# Its moc needs nothing generated for the UI library, and waiting for that library's build would
# make a cycle of build steps out of the cycle of links.
set_target_properties(nevoscan_compact_ui PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
target_link_libraries(nevoscan_compact_ui PUBLIC nevoscan_ui nevoscan_core Qt6::Core Qt6::Gui Qt6::Qml
  Qt6::Quick Qt6::QuickControls2)
target_link_libraries(nevoscan_ui PUBLIC nevoscan_compact_ui)
