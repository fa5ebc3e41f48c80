find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Network Qml Quick QuickControls2 Svg Test QuickTest)
set(CMAKE_AUTOMOC ON)
qt_standard_project_setup()

# Everything Qt lives under ui/ folders; it is gathered into one library shared by the program
# and its tests.
file(GLOB_RECURSE NEVOSCAN_UI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*/ui/*.cpp ${CMAKE_SOURCE_DIR}/src/*/ui/*.h)
list(FILTER NEVOSCAN_UI_SOURCES EXCLUDE REGEX "/src/app/ui/main\\.cpp$")
# The compact layout is a QML module of its own (cmake/Compact.cmake).
list(FILTER NEVOSCAN_UI_SOURCES EXCLUDE REGEX "/src/compact/ui/")
file(GLOB_RECURSE NEVOSCAN_QML_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/ui/*.qml)
list(FILTER NEVOSCAN_QML_FILES EXCLUDE REGEX "/src/compact/ui/")
# The symbol set and any other drawing the QML shows.
file(GLOB_RECURSE NEVOSCAN_SVG_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/ui/*.svg)

qt_add_library(nevoscan_ui STATIC ${NEVOSCAN_UI_SOURCES})
target_include_directories(nevoscan_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(nevoscan_ui PRIVATE ${NEVOSCAN_WARNINGS})
nevoscan_precompiled_headers(nevoscan_ui qt)
target_link_libraries(nevoscan_ui PUBLIC nevoscan_core Qt6::Core Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick
  Qt6::QuickControls2 Qt6::Svg)
qt_add_resources(nevoscan_ui "nevoscan_qml" PREFIX "/" BASE ${CMAKE_SOURCE_DIR}/src
  FILES ${NEVOSCAN_QML_FILES} ${NEVOSCAN_SVG_FILES})

include(cmake/Compact.cmake)

qt_add_executable(eeg-nevoscan ${CMAKE_SOURCE_DIR}/src/app/ui/main.cpp)
target_compile_options(eeg-nevoscan PRIVATE ${NEVOSCAN_WARNINGS})
target_link_libraries(eeg-nevoscan PRIVATE nevoscan_ui)
nevoscan_precompiled_headers(eeg-nevoscan qt)

include(cmake/UpdaterPlugin.cmake)
