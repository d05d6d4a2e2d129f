# Checked builds. Each one lives in its own build folder, and its flags reach
# every target of that folder: JUCE's library, the engine, the plug-in (so it
# runs checked inside a host), the fixture pedals and the tests. Included
# before any target is made, so the directory-wide options apply to all.
#
#   address  AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
#   thread   ThreadSanitizer
#   fuzz     libFuzzer targets with AddressSanitizer and UndefinedBehavior-
#            Sanitizer; needs clang (CMAKE_CXX_COMPILER=clang++)
#
# Any undefined behaviour ends the program: a report is a failure, never a
# line in a log that passes. The checks are built recoverable only so that
# the few reports inside JUCE itself can be suppressed by name
# (tests/sanitizers/ubsan.supp); the programs that run in a checked build
# carry halt_on_error=1 and the suppression files in their run-time options
# (tests/sanitizers/OpcoesSanitizers.cpp).

set(ZIRVANO_SANITIZER "" CACHE STRING "Checked build: address, thread or fuzz (empty for none)")
set_property(CACHE ZIRVANO_SANITIZER PROPERTY STRINGS "" address thread fuzz)

if(ZIRVANO_SANITIZER STREQUAL "")
    return()
endif()

set(zirvano_ubsan -fsanitize=undefined)

if(ZIRVANO_SANITIZER STREQUAL "address")
    set(zirvano_sanitizer_flags -fsanitize=address ${zirvano_ubsan})
elseif(ZIRVANO_SANITIZER STREQUAL "thread")
    set(zirvano_sanitizer_flags -fsanitize=thread)
elseif(ZIRVANO_SANITIZER STREQUAL "fuzz")
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZIRVANO_SANITIZER=fuzz needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Libraries get the coverage hooks only; the fuzz programs link the
    # fuzzer's own main (tests/fuzz).
    set(zirvano_sanitizer_flags -fsanitize=fuzzer-no-link,address ${zirvano_ubsan})
else()
    message(FATAL_ERROR "ZIRVANO_SANITIZER must be address, thread or fuzz, not '${ZIRVANO_SANITIZER}'")
endif()

add_compile_options(${zirvano_sanitizer_flags} -fno-omit-frame-pointer)
add_link_options(${zirvano_sanitizer_flags})

# The fixture pedals and the stand-alone app are no use to a fuzz build, and
# clang leaves a plug-in's sanitizer symbols to the program that loads it,
# which JUCE's -Wl,--no-undefined refuses: a fuzz build makes only the fuzz
# programs (target zirvano_fuzz).
if(ZIRVANO_SANITIZER STREQUAL "fuzz")
    set(ZIRVANO_TESTS OFF CACHE BOOL "" FORCE)
endif()
