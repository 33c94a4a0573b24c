// Linked into every test program: the sanitizer options and the environment
// a test needs, so that a bare ctest (or running a test binary by hand)
// behaves the same as the test script. Values given in the environment win.

#include <cstdlib>
#include <filesystem>

extern "C" const char *__asan_default_options()
{
    // umockdev's preload library comes before the ASan runtime in tests that use it.
    return "detect_leaks=1:abort_on_error=1:verify_asan_link_order=0";
}

extern "C" const char *__lsan_default_options()
{
    return "suppressions=" ZEL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char *__tsan_default_options()
{
    // Qt's libraries are not built with ThreadSanitizer, so the order their
    // locks give (a queued call handed to the window thread) is invisible to
    // it; scripts/tsan.sh names the suppressions for what only Qt orders.
    return "halt_on_error=1:second_deadlock_stack=1:suppressions=" ZEL_TSAN_SUPPRESSIONS;
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

struct TestEnvironment
{
    TestEnvironment()
    {
        std::error_code ec;
        std::filesystem::create_directories(ZEL_TEST_TMP_DIR, ec);
        setenv("ZEL_TEST_TMP", ZEL_TEST_TMP_DIR, 0);
        setenv("TMPDIR", ZEL_TEST_TMP_DIR, 0);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
};

const TestEnvironment environment;

} // namespace
