# Deadlines of the tests: no test may wait for ever. A test that hangs fails by name when its
# deadline passes, and the others run on. (A modal dialog that a widget test does not expect fails
# that test at once: tests/platform/ui/modal_dialog_guard.h.)
#   KORD_TEST_TIMEOUT       seconds for every test, about thirty times what the slowest of the
#                           ordinary ones takes on a loaded machine
#   KORD_LONG_TEST_TIMEOUT  seconds for the few tests that work through whole tables, workbooks
#                           of a million cells or a package; they say so (kord_add_test's
#                           LONG_TESTS, kord_long_test)
# The sanitized build runs several times slower, so its deadlines are longer in proportion.
set(kord_deadline_factor 1)
if(KORD_SANITIZE)
    set(kord_deadline_factor 4)
endif()
math(EXPR KORD_TEST_TIMEOUT "60 * ${kord_deadline_factor}")
math(EXPR KORD_LONG_TEST_TIMEOUT "600 * ${kord_deadline_factor}")

# The default deadline of every test that names none, whoever adds it: ctest reads it from the
# build folder's DartConfiguration.tcl, the file the CTest module writes for DART_TESTING_TIMEOUT
# (the module would also add dashboard targets, of no use here).
file(WRITE ${PROJECT_BINARY_DIR}/DartConfiguration.tcl "TimeOut: ${KORD_TEST_TIMEOUT}\n")

# Gives the named tests of this folder the long deadline.
function(kord_long_test)
    set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${KORD_LONG_TEST_TIMEOUT})
endfunction()

# The same for tests that Google Test lists when ctest runs: they exist only once the listing of
# `target` has been read, so the deadline is set by a script ctest runs after it. ctest passes
# over a name that is no longer listed, so keep the names in step with the tests.
function(kord_long_gtests target)
    string(JOIN " " names ${ARGN})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_long_tests.cmake)
    file(WRITE ${script}
         "set_tests_properties(${names} PROPERTIES TIMEOUT ${KORD_LONG_TEST_TIMEOUT})\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
