# The update plug-in: the update layer (src/updater-plugin/freshet, linked only by the plug-in and
# its tests) and the plug-in the application loads from ../lib/eeg-nevoscan/plugins beside its
# program. It links Qt only: the core libraries are static and not position-independent.
file(GLOB NEVOSCAN_FRESHET_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/updater-plugin/freshet/*.cpp ${CMAKE_SOURCE_DIR}/src/updater-plugin/freshet/*.h)
# The one-request HTTP client is the application's own (kit/ui), compiled here once more.
add_library(freshet_layer STATIC ${NEVOSCAN_FRESHET_SOURCES}
  ${CMAKE_SOURCE_DIR}/src/kit/ui/SingleHttpExchange.cpp ${CMAKE_SOURCE_DIR}/src/kit/ui/SingleHttpExchange.h)
set_target_properties(freshet_layer PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(freshet_layer PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(freshet_layer PRIVATE ${NEVOSCAN_WARNINGS})
target_link_libraries(freshet_layer PUBLIC Qt6::Core Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick)
qt_add_resources(freshet_layer "freshet_qml" PREFIX "/freshet" BASE ${CMAKE_SOURCE_DIR}/src/updater-plugin/freshet
  FILES ${CMAKE_SOURCE_DIR}/src/updater-plugin/freshet/UpdateWindow.qml)

qt_add_plugin(FreshetUpdater SHARED CLASS_NAME EEGFreshetUpdaterBridge)
target_sources(FreshetUpdater PRIVATE ${CMAKE_SOURCE_DIR}/src/updater-plugin/FreshetUpdaterBridge.cpp
  ${CMAKE_SOURCE_DIR}/src/updater-plugin/FreshetUpdaterBridge.h)
target_compile_options(FreshetUpdater PRIVATE ${NEVOSCAN_WARNINGS})
target_link_libraries(FreshetUpdater PRIVATE freshet_layer)
set_target_properties(FreshetUpdater PROPERTIES PREFIX "" OUTPUT_NAME FreshetUpdater
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/eeg-nevoscan/plugins)
add_dependencies(eeg-nevoscan FreshetUpdater)
