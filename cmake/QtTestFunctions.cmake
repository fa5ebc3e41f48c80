# Registers each function of one Qt test as a ctest test of its own, ui.<test>.<function>, run as
# `<program> <test> <function>` in a process of its own (the test's initTestCase and init still run
# first). ctest includes this script when it reads the tests (TEST_INCLUDE_FILES, written by
# nevoscan_qt_test_functions in cmake/Tests.cmake, which sets the NEVOSCAN_QT_* variables). The
# functions are those the built program lists (QtTest's -functions), listed again whenever the
# program is newer than the list: a function added to the test is never left out.
if(NOT EXISTS "${NEVOSCAN_QT_PROGRAM}")
  add_test("ui.${NEVOSCAN_QT_TEST}_NOT_BUILT" "ui.${NEVOSCAN_QT_TEST}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${NEVOSCAN_QT_LIST}" OR "${NEVOSCAN_QT_PROGRAM}" IS_NEWER_THAN "${NEVOSCAN_QT_LIST}")
  execute_process(
    COMMAND /usr/bin/env QT_QPA_PLATFORM=offscreen "${NEVOSCAN_QT_PROGRAM}" "${NEVOSCAN_QT_TEST}" -functions
    OUTPUT_VARIABLE listed
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listed}")
  if(NOT status EQUAL 0 OR NOT functions)
    message(FATAL_ERROR "${NEVOSCAN_QT_PROGRAM} ${NEVOSCAN_QT_TEST} -functions listed no test function "
                        "(exit ${status}): ${errors}")
  endif()
  string(REPLACE "()" "" functions "${functions}")
  file(WRITE "${NEVOSCAN_QT_LIST}" "${functions}")
endif()
file(READ "${NEVOSCAN_QT_LIST}" functions)
foreach(function IN LISTS functions)
  set(name "ui.${NEVOSCAN_QT_TEST}.${function}")
  add_test("${name}" "${NEVOSCAN_QT_PROGRAM}" "${NEVOSCAN_QT_TEST}" "${function}")
  set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${NEVOSCAN_QT_ENVIRONMENT}" COST "${NEVOSCAN_QT_COST}")
endforeach()
