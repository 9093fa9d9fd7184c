// The sanitizers' options for every test run, whoever starts it (ctest, a filter by hand, a
// debugger): leaks are reported, and an undefined-behaviour report shows where it came from.
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
