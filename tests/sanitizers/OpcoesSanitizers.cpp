// Run-time options of the checked builds, compiled into the test program so
// that they hold however it is started: by ctest, by the test discovery that
// runs it at build time, or by hand. Options in the environment
// (ASAN_OPTIONS and the like) still take precedence.
//
// Each sanitizer's runtime looks these functions up by name in the program.

#ifndef __has_feature
 #define __has_feature(x) 0 // gcc says __SANITIZE_*__ instead
#endif

#define ZIRVANO_OPCAO_SANITIZER extern "C" __attribute__ ((visibility ("default"), used)) const char*

#if defined (__SANITIZE_ADDRESS__) || __has_feature (address_sanitizer)
ZIRVANO_OPCAO_SANITIZER __asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}

ZIRVANO_OPCAO_SANITIZER __lsan_default_options()
{
    return "suppressions=" ZIRVANO_SANITIZERS_DIR "/lsan.supp:print_suppressions=0";
}

ZIRVANO_OPCAO_SANITIZER __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1:suppressions=" ZIRVANO_SANITIZERS_DIR "/ubsan.supp";
}
#endif

#if defined (__SANITIZE_THREAD__) || __has_feature (thread_sanitizer)
// A report does not stop the program, so one run shows every race; the exit
// code then fails the test.
ZIRVANO_OPCAO_SANITIZER __tsan_default_options()
{
    return "suppressions=" ZIRVANO_SANITIZERS_DIR "/tsan.supp:second_deadlock_stack=1:history_size=4:exitcode=66";
}
#endif
