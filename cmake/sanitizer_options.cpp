// The sanitizers' defaults in every executable of a sanitized build (KORD_SANITIZE): the tests,
// the tools, the fuzz targets and the viewer report alike however they are started. Options in
// ASAN_OPTIONS and UBSAN_OPTIONS are read after these and win over them.
//
// Leak detection stays on for everything, Qt included: the offscreen platform the widget tests
// use leaves nothing unreachable. A leak of a system library that is not ours to mend would be
// named here, as narrowly as it can be, in a __lsan_default_suppressions().

extern "C" {

// Stack frames are checked after their function returns, and globals for their order of
// construction; the first report of either sanitizer ends the program with a failure.
const char* __asan_default_options() {
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "strict_init_order=1:strict_string_checks=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
