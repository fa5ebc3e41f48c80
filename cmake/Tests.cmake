find_package(GTest REQUIRED)
include(GoogleTest)

set(NEVOSCAN_TEST_ENV
  "NEVOSCAN_SHARED_DIR=${NEVOSCAN_SHARED_DIR}"
  "NEVOSCAN_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "NEVOSCAN_BIN_DIR=${CMAKE_BINARY_DIR}/bin")

# One GoogleTest program per top-level test folder (tests/base -> test_base), holding every
# .cpp below it except the Qt tests (ui/ folders), the tools and the fuzz targets.
file(GLOB NEVOSCAN_TEST_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
set(NEVOSCAN_TEST_ENV_SANITIZER
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0")
list(APPEND NEVOSCAN_TEST_ENV ${NEVOSCAN_TEST_ENV_SANITIZER})

# In the sanitizer trees the test programs' own code (fixtures, assertions, the GoogleTest macros)
# is compiled without optimisation: it is half the compile time of -O1 there, and the code under
# test, the core libraries, keeps the tree's -O1, so the tests run at nearly the same speed.
set(NEVOSCAN_TEST_OPTIMISATION "")
if(NEVOSCAN_SANITIZER)
  set(NEVOSCAN_TEST_OPTIMISATION -O0)
endif()

# Registers the GoogleTest cases of a program with the test environment. The cases run through
# `env` with every variable set: gtest_discover_tests passes only the first entry of a list-valued
# ENVIRONMENT property on, so the sanitizer options and the folders would not reach the tests.
# In the address-sanitizer tree a program takes about 0.4 s to start and end (its instrumented data
# registered, the leak check at its exit), longer than most of its cases run: there each program is
# eight ctest tests, GoogleTest's own shards of its cases (GTEST_TOTAL_SHARDS), instead of one
# process per case; that halves the tree's test time. The shards of test_base and test_export start
# first: they hold the longest cases (large documents, the batch writers killed at every step).
function(nevoscan_discover_tests target)
  if(NEVOSCAN_SANITIZER STREQUAL "address")
    set(cost 10)
    if(target MATCHES "^test_(base|export)$")
      set(cost 100)
    endif()
    foreach(shard RANGE 0 7)
      add_test(NAME ${target}.shard${shard}
               COMMAND /usr/bin/env ${NEVOSCAN_TEST_ENV} GTEST_TOTAL_SHARDS=8 GTEST_SHARD_INDEX=${shard}
                       $<TARGET_FILE:${target}>)
      set_tests_properties(${target}.shard${shard} PROPERTIES COST ${cost})
    endforeach()
    return()
  endif()
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR /usr/bin/env ${NEVOSCAN_TEST_ENV})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
endfunction()

# The GoogleTest programs share one precompiled header, which GCC takes only when every program is
# compiled with the same definitions: the concurrency tests get the address tree's one as well.
set(NEVOSCAN_TEST_DEFINITIONS "")
if(NEVOSCAN_SANITIZER STREQUAL "address")
  set(NEVOSCAN_TEST_DEFINITIONS NEVOSCAN_UNDEFINED_BEHAVIOUR_CHECKS)
endif()

if(NEVOSCAN_SANITIZER STREQUAL "thread" OR NOT NEVOSCAN_UNIT_TESTS)
  set(NEVOSCAN_TEST_DIRS "")  # a thread build runs the concurrency tests only
endif()
foreach(dir IN LISTS NEVOSCAN_TEST_DIRS)
  get_filename_component(name ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR name MATCHES "^(tools|fixtures|fuzz|support)$")
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/ui/|/tsan/")
  if(NOT sources)
    continue()
  endif()
  add_executable(test_${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/OwnTempRoot.cpp)
  target_compile_options(test_${name} PRIVATE ${NEVOSCAN_WARNINGS} ${NEVOSCAN_TEST_OPTIMISATION})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE nevoscan_core GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE ${NEVOSCAN_TEST_DEFINITIONS})
  nevoscan_precompiled_headers(test_${name} tests)
  nevoscan_discover_tests(test_${name})
endforeach()

# Test-only programs and the Python oracle checks that drive them; sanitizer builds leave them out.
if(NOT NEVOSCAN_SANITIZER)
  # Test-only programs (oracle probes and the like): each folder tests/tools/<program>/ with .cpp
  # files is one program named after the folder, built into build/bin and never installed.
  file(GLOB NEVOSCAN_TOOL_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/tools/*)
  set(NEVOSCAN_QT_TOOLS nevoscan-shot nevoscan-updater)
  foreach(dir IN LISTS NEVOSCAN_TOOL_DIRS)
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(tool ${dir} NAME)
    file(GLOB_RECURSE tool_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT tool_sources)
      continue()
    endif()
    if(tool IN_LIST NEVOSCAN_QT_TOOLS)
      # A tool that runs the application's QML: built with the app, linking its Qt library.
      if(NOT NEVOSCAN_BUILD_APP)
        continue()
      endif()
      qt_add_executable(${tool} ${tool_sources})
      target_link_libraries(${tool} PRIVATE nevoscan_ui)
      if(tool STREQUAL "nevoscan-shot")
        # --click presses and releases through QtTest's input, as a pointer would.
        target_link_libraries(${tool} PRIVATE Qt6::Test)
      endif()
      # Test-only QML of the tool (the compact kit's gallery), under qrc:/<tool>/.
      file(GLOB tool_qml CONFIGURE_DEPENDS ${dir}/*.qml)
      if(tool_qml)
        qt_add_resources(${tool} "${tool}_qml" PREFIX "/${tool}" BASE ${dir} FILES ${tool_qml})
      endif()
      nevoscan_precompiled_headers(${tool} qt)
    else()
      add_executable(${tool} ${tool_sources})
      target_link_libraries(${tool} PRIVATE nevoscan_core)
      nevoscan_precompiled_headers(${tool} core)
    endif()
    target_compile_options(${tool} PRIVATE ${NEVOSCAN_WARNINGS})
  endforeach()

  # Python oracle checks: tests/tools/test_*.py, each one ctest test run with Debian's python3.
  file(GLOB NEVOSCAN_ORACLE_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tools/test_*.py)
  foreach(script IN LISTS NEVOSCAN_ORACLE_SCRIPTS)
    get_filename_component(check ${script} NAME_WE)
    if(NOT NEVOSCAN_ORACLES)
    break()
  endif()
  add_test(NAME oracle.${check} COMMAND /usr/bin/python3 ${script})
    # Exit code 77 means the check skipped itself (for example without the shared test data).
    # One BLAS thread each: the checks run side by side, and the peers' own speed is the
    # benchmarks' business, not theirs.
    set_tests_properties(oracle.${check} PROPERTIES ENVIRONMENT
      "${NEVOSCAN_TEST_ENV};OPENBLAS_NUM_THREADS=1;OMP_NUM_THREADS=1" SKIP_RETURN_CODE 77)
  endforeach()
endif()

if(NEVOSCAN_BUILD_APP)
  # Stand-ins for the update plug-in, each a FreshetUpdater.so of its own folder under
  # build/tests/fake-updaters: one that passes every loading check and one per way to fail one.
  set(NEVOSCAN_FAKE_UPDATERS GOOD REFUSING NON_BOOL WRONG_CLASS WRONG_IID NO_CHECK_METHOD)
  set(NEVOSCAN_FAKE_UPDATER_TARGETS "")
  foreach(variant IN LISTS NEVOSCAN_FAKE_UPDATERS)
    string(TOLOWER ${variant} folder)
    qt_add_plugin(fake_updater_${folder} SHARED CLASS_NAME EEGFreshetUpdaterBridge)
    target_sources(fake_updater_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/tests/updater-plugin/ui/fakes/FakeUpdaterBridge.cpp)
    target_compile_definitions(fake_updater_${folder} PRIVATE FAKE_${variant})
    target_link_libraries(fake_updater_${folder} PRIVATE Qt6::Core)
    set_target_properties(fake_updater_${folder} PROPERTIES PREFIX "" OUTPUT_NAME FreshetUpdater
      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/fake-updaters/${folder})
    list(APPEND NEVOSCAN_FAKE_UPDATER_TARGETS fake_updater_${folder})
  endforeach()

  # Qt tests whose functions each set up their own files and together run for minutes (the
  # screenshot tool's checks start the tool dozens of times): each function is a ctest test of its
  # own, ui.<test>.<function>, so that they run side by side. A fresh tree (no timings recorded yet)
  # starts them first, not last behind the short tests.
  set(NEVOSCAN_QT_TESTS_BY_FUNCTION tst_nevoscan_shot)
  function(nevoscan_qt_test_functions program test environment)
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${test}_functions")
    string(CONCAT content
      "set(NEVOSCAN_QT_PROGRAM [==[$<TARGET_FILE:${program}>]==])\n"
      "set(NEVOSCAN_QT_TEST [==[${test}]==])\n"
      "set(NEVOSCAN_QT_ENVIRONMENT [==[${environment}]==])\n"
      "set(NEVOSCAN_QT_COST 60)\n"
      "set(NEVOSCAN_QT_LIST [==[${base}.txt]==])\n"
      "include([==[${CMAKE_SOURCE_DIR}/cmake/QtTestFunctions.cmake]==])\n")
    file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
  endfunction()

  # The Qt tests: tests/<folder>/ui/tst_*.cpp. Those of one folder are one program,
  # qttests_<folder>, which runs the test its first argument names (tests/support/QtTestMain.h):
  # a dozen links of the whole Qt side instead of one per test. Each test is still a ctest test of
  # its own, ui.tst_<name>, in a process of its own.
  file(GLOB_RECURSE NEVOSCAN_UI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/ui/tst_*.cpp)
  set(NEVOSCAN_UI_TEST_FOLDERS "")
  foreach(source IN LISTS NEVOSCAN_UI_TESTS)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/tests ${source})
    string(REGEX REPLACE "/.*$" "" folder "${relative}")
    list(APPEND NEVOSCAN_UI_TEST_FOLDERS ${folder})
    list(APPEND NEVOSCAN_UI_TESTS_${folder} ${source})
  endforeach()
  list(REMOVE_DUPLICATES NEVOSCAN_UI_TEST_FOLDERS)
  foreach(folder IN LISTS NEVOSCAN_UI_TEST_FOLDERS)
    set(program qttests_${folder})
    qt_add_executable(${program} ${NEVOSCAN_UI_TESTS_${folder}} ${CMAKE_SOURCE_DIR}/tests/support/QtTestMain.cpp
      ${CMAKE_SOURCE_DIR}/tests/support/OwnTempRoot.cpp)
    target_compile_options(${program} PRIVATE ${NEVOSCAN_WARNINGS})
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${program} PRIVATE nevoscan_ui Qt6::Test Qt6::QuickTest)
    nevoscan_precompiled_headers(${program} qt)
    # The update plug-in's tests: the layer itself, the plug-in as built and the stand-ins.
    if(folder STREQUAL "updater-plugin")
      target_link_libraries(${program} PRIVATE freshet_layer)
    endif()
    foreach(source IN LISTS NEVOSCAN_UI_TESTS_${folder})
      get_filename_component(test ${source} NAME_WE)
      if(test STREQUAL "tst_nevoscan_shot" AND TARGET nevoscan-shot)
        add_dependencies(${program} nevoscan-shot)
      endif()
      if(source MATCHES "/tests/updater-plugin/|tst_website_updater|tst_app_window")
        add_dependencies(${program} FreshetUpdater ${NEVOSCAN_FAKE_UPDATER_TARGETS})
        if(TARGET nevoscan-updater)
          add_dependencies(${program} nevoscan-updater)
        endif()
        set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS
          NEVOSCAN_BINARY_DIR="${CMAKE_BINARY_DIR}")
      endif()
      set(environment
        "QT_QPA_PLATFORM=offscreen;NEVOSCAN_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots;NEVOSCAN_SHARED_DIR=${NEVOSCAN_SHARED_DIR}")
      if(test IN_LIST NEVOSCAN_QT_TESTS_BY_FUNCTION)
        nevoscan_qt_test_functions(${program} ${test} "${environment}")
      else()
        add_test(NAME ui.${test} COMMAND ${program} ${test})
        # The Qt tests are the long ones: a fresh tree (no timings recorded yet) starts them before
        # the tools' and the oracles' short checks.
        set_tests_properties(ui.${test} PROPERTIES ENVIRONMENT "${environment}" COST 10)
      endif()
    endforeach()
  endforeach()
endif()

# The concurrency tests: tests/<folder>/tsan/*.cpp, one program. A plain build runs them as they
# are; the thread-sanitizer build (NEVOSCAN_SANITIZER=thread) runs only them, instrumented.
file(GLOB_RECURSE NEVOSCAN_TSAN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/tsan/*.cpp)
if(NEVOSCAN_TSAN_TESTS AND NEVOSCAN_UNIT_TESTS)
  add_executable(test_tsan ${NEVOSCAN_TSAN_TESTS} ${CMAKE_SOURCE_DIR}/tests/support/OwnTempRoot.cpp)
  target_compile_options(test_tsan PRIVATE ${NEVOSCAN_WARNINGS} ${NEVOSCAN_TEST_OPTIMISATION})
  target_include_directories(test_tsan PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  if(NEVOSCAN_SANITIZER STREQUAL "thread")
    # The thread-sanitizer tree compiles only the core files the concurrency tests can reach, one
    # archive (the linker searches it until nothing more resolves), instead of the whole core a
    # third time; the layer libraries stay out of its default build. A test that reaches further
    # fails to link, naming the symbol: add its folder here.
    set(tsan_reach "^(base|model|signal|store|spectral|figures|analysis|preprocessing|electrodes)/"
      "^(viewer|workspace)/[^/]+\\.(cpp|h)$"
      "^(exportpanels/(ExportService|ResearchHandoffPanel)|export/engine/ResearchHandoffErrors|analysispages/AnalysisLaunch|kit/PhoneHandoffContents)\\.cpp$")
    set(tsan_sources "")
    foreach(source IN LISTS NEVOSCAN_CORE_SOURCES)
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${source})
      foreach(pattern IN LISTS tsan_reach)
        if(relative MATCHES "${pattern}")
          list(APPEND tsan_sources ${source})
          break()
        endif()
      endforeach()
    endforeach()
    add_library(nevoscan_tsan_reach STATIC ${tsan_sources}
      ${CMAKE_BINARY_DIR}/generated/BuiltInCapData.cpp)
    target_include_directories(nevoscan_tsan_reach PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(nevoscan_tsan_reach PRIVATE ${NEVOSCAN_WARNINGS})
    if(NEVOSCAN_UNOPTIMISED_LOGIC)
      # CI's form compiles it without optimisation, in a quarter less processor time: the race
      # checks see every access either way, and the concurrency tests are small.
      target_compile_options(nevoscan_tsan_reach PRIVATE -O0)
    endif()
    target_link_libraries(nevoscan_tsan_reach PUBLIC ${NEVOSCAN_CORE_LINK})
    nevoscan_precompiled_headers(nevoscan_tsan_reach core)
    target_link_libraries(test_tsan PRIVATE nevoscan_tsan_reach GTest::gtest GTest::gtest_main)
  else()
    target_link_libraries(test_tsan PRIVATE nevoscan_core GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(test_tsan PRIVATE ${NEVOSCAN_TEST_DEFINITIONS})
  nevoscan_precompiled_headers(test_tsan tests)
  nevoscan_discover_tests(test_tsan)
endif()
