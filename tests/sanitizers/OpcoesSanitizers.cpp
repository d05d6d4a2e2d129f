// Run-time options of the checked builds, compiled into every program that
// runs in one (the test program, the fuzz programs) so that they hold
// however it is started: by ctest, by the test discovery that runs it at
// build time, by scripts/test or by hand. Options given in the environment
// (ASAN_OPTIONS and the like) are read after these and win.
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

// Thread-local storage is not scanned for pointers: gcc 12's leak checker
// crashes at exit on the dynamic thread-local storage of the hosted plug-ins
// (a block recorded with a nonsense address range). Not scanning a root can
// only make more memory look leaked, never hide a leak.
ZIRVANO_OPCAO_SANITIZER __lsan_default_options()
{
    return "use_tls=0:suppressions=" ZIRVANO_SANITIZERS_DIR "/lsan.supp:print_suppressions=0";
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
