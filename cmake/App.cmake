find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Network Qml Quick QuickControls2 Svg Test QuickTest)
set(CMAKE_AUTOMOC ON)
qt_standard_project_setup()

# The Qt side is one QML module per Qt folder (NEVOSCAN_QT_FOLDERS in cmake/Layers.cmake, lowest
# first). Each folder's C++ is the module's backing target, a static library named after the folder
# (kit/ui -> nevoscan_kit_ui) that links the modules before it; its C++ types are registered by their
# own QML_ELEMENT (QML_NAMED_ELEMENT, QML_SINGLETON, QML_UNCREATABLE, QML_ATTACHED) macros; its
# qml/ folder holds the module's QML files, at the same paths inside the module; any other file of
# the folder (symbols, images) is a resource of the module at its path below the folder. A file's
# URL is qrc:/qt-project.org/imports/<URI as a path>/<path in the module>, under the import path
# Qt 6.4 searches inside resources; QML imports the module by its URI (`import Nevoscan.Viewer`).
# The QML is compiled ahead (qmlcachegen) and checked by qmllint (`cmake --build build --target
# all_qmllint`, .qmllint.ini at the root).
set(NEVOSCAN_QML_URI_kit/ui Nevoscan.Kit)
set(NEVOSCAN_QML_URI_guide/ui/marks Nevoscan.GuideMarks)
set(NEVOSCAN_QML_URI_analysis/ui Nevoscan.Analysis)
set(NEVOSCAN_QML_URI_library/ui Nevoscan.Library)
set(NEVOSCAN_QML_URI_workspace/ui Nevoscan.Workspace)
set(NEVOSCAN_QML_URI_viewer/ui Nevoscan.Viewer)
set(NEVOSCAN_QML_URI_electrodes/ui Nevoscan.Electrodes)
set(NEVOSCAN_QML_URI_analysispages/ui Nevoscan.AnalysisPages)
set(NEVOSCAN_QML_URI_prepare/ui Nevoscan.Prepare)
set(NEVOSCAN_QML_URI_exportpanels/ui Nevoscan.ExportPanels)
set(NEVOSCAN_QML_URI_workspacepages/ui Nevoscan.WorkspacePages)
set(NEVOSCAN_QML_URI_settings/ui Nevoscan.Settings)
set(NEVOSCAN_QML_URI_guide/ui Nevoscan.Guide)
set(NEVOSCAN_QML_URI_compact/ui Nevoscan.Compact)
set(NEVOSCAN_QML_URI_app/ui Nevoscan.App)

# QML files left out of the ahead-of-time compilation, loaded from their source, each with the
# reason. None at present. (Qt 6.4.2's qmlcachegen crashes, in QQmlJSTypeResolver::adjustTrackedType,
# on a `var` written into a property of a C++ type the QML tools do not know: such a type is
# described in a module's foreign types, kit/ui/ForeignTypes.qmltypes for QUuid.)
set(NEVOSCAN_QML_NOT_AHEAD "")

set(NEVOSCAN_QML_OUTPUT ${CMAKE_BINARY_DIR}/qml)
set(NEVOSCAN_QML_RESOURCE_PREFIX /qt-project.org/imports)

# nevoscan_qml_module(<folder>): the module of src/<folder> (a Qt folder of NEVOSCAN_QT_FOLDERS),
# over the modules made before it. Sets NEVOSCAN_QML_TARGETS (backing targets, lowest first).
function(nevoscan_qml_module folder)
  set(uri ${NEVOSCAN_QML_URI_${folder}})
  if(NOT uri)
    message(FATAL_ERROR "cmake/App.cmake: the Qt folder ${folder} has no QML module URI (NEVOSCAN_QML_URI_${folder})")
  endif()
  string(REPLACE "/" "_" name "${folder}")
  set(target nevoscan_${name})
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qml ${dir}/*.svg ${dir}/*.png)
  set(sources "")
  set(qml_files "")
  set(resources "")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${file})
    nevoscan_qt_folder("${relative}" owner)
    if(NOT owner STREQUAL folder OR relative STREQUAL "app/ui/main.cpp")
      continue()  # a folder below this one that is a module of its own; the program's entry
    elseif(file MATCHES "\\.(cpp|h)$")
      list(APPEND sources ${file})
    elseif(relative MATCHES "^${folder}/qml/.*\\.qml$")
      list(APPEND qml_files ${file})
    elseif(NOT file MATCHES "\\.qml$")
      list(APPEND resources ${file})
    else()
      message(FATAL_ERROR "A QML file outside its module's qml/ folder: ${file}")
    endif()
  endforeach()
  foreach(file IN LISTS qml_files)
    file(RELATIVE_PATH alias ${dir}/qml ${file})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    if(relative IN_LIST NEVOSCAN_QML_NOT_AHEAD)
      set_source_files_properties(${file} PROPERTIES QT_QML_SKIP_CACHEGEN TRUE)
    endif()
  endforeach()
  foreach(file IN LISTS resources)
    file(RELATIVE_PATH alias ${dir} ${file})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  endforeach()

  set(below ${NEVOSCAN_QML_TARGETS})
  set(dependencies "")
  foreach(lower IN LISTS below)
    get_target_property(lower_uri ${lower} QT_QML_MODULE_URI)
    list(APPEND dependencies ${lower_uri})
  endforeach()
  string(REPLACE "." "/" path "${uri}")
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI ${uri}
    VERSION 1.0
    RESOURCE_PREFIX ${NEVOSCAN_QML_RESOURCE_PREFIX}
    OUTPUT_DIRECTORY ${NEVOSCAN_QML_OUTPUT}/${path}
    PLUGIN_TARGET ${target}_plugin
    IMPORT_PATH ${NEVOSCAN_QML_OUTPUT}
    DEPENDENCIES QtQuick ${dependencies}
    SOURCES ${sources}
    QML_FILES ${qml_files}
    RESOURCES ${resources})
  # Descriptions of foreign C++ types for the QML tools (<folder>/*.qmltypes): beside the module's
  # own in its build folder, named in its qmldir.
  file(GLOB foreign_types CONFIGURE_DEPENDS ${dir}/*.qmltypes)
  foreach(file IN LISTS foreign_types)
    get_filename_component(file_name ${file} NAME)
    configure_file(${file} ${NEVOSCAN_QML_OUTPUT}/${path}/${file_name} COPYONLY)
    set_property(TARGET ${target} APPEND_STRING PROPERTY _qt_internal_qmldir_content "typeinfo ${file_name}\n")
  endforeach()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # The type registration Qt generates names each header by its file name alone.
  set(header_dirs ${sources})
  list(FILTER header_dirs INCLUDE REGEX "\\.h$")
  list(TRANSFORM header_dirs REPLACE "/[^/]+$" "")
  list(REMOVE_DUPLICATES header_dirs)
  target_include_directories(${target} PRIVATE ${header_dirs})
  target_compile_options(${target} PRIVATE ${NEVOSCAN_WARNINGS})
  nevoscan_precompiled_headers(${target} qt)
  target_link_libraries(${target} PUBLIC ${below} nevoscan_core Qt6::Core Qt6::Gui Qt6::Network Qt6::Qml
    Qt6::Quick Qt6::QuickControls2 Qt6::Svg)
  list(APPEND below ${target})
  set(NEVOSCAN_QML_TARGETS ${below} PARENT_SCOPE)
endfunction()

set(NEVOSCAN_QML_TARGETS "")
foreach(folder IN LISTS NEVOSCAN_QT_FOLDERS)
  nevoscan_qml_module(${folder})
endforeach()

# Everything Qt: every module with its plug-in, whose static initialiser registers the module's
# types when an engine first imports it. The program, the tools and the Qt tests link this.
add_library(nevoscan_ui INTERFACE)
foreach(target IN LISTS NEVOSCAN_QML_TARGETS)
  target_link_libraries(nevoscan_ui INTERFACE ${target}_plugin ${target})
endforeach()

qt_add_executable(eeg-nevoscan ${CMAKE_SOURCE_DIR}/src/app/ui/main.cpp)
target_compile_options(eeg-nevoscan PRIVATE ${NEVOSCAN_WARNINGS})
target_link_libraries(eeg-nevoscan PRIVATE nevoscan_ui)
nevoscan_precompiled_headers(eeg-nevoscan qt)

include(cmake/UpdaterPlugin.cmake)
