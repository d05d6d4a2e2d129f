# Debian's JUCE modules, mended, in the build folder: every JUCE target
# below and in the other folders compiles the mended copy.
include(${CMAKE_CURRENT_LIST_DIR}/RemendosJuce.cmake)

# JUCE's modules compiled once, into one static library that the plug-in,
# the fixture pedals, the tests and the benchmarks all link.
#
# The modules are linked PRIVATE so that their sources are compiled here
# only; their compile definitions and include folders are then re-exported
# on the library's interface so that every user sees the same settings.

add_library(zirvano_juce STATIC)

target_link_libraries(zirvano_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_audio_utils
    PUBLIC
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

# The same in every part of one build: the plug-in wrappers, the hosting
# code and the tests must agree on these.
set(ZIRVANO_JUCE_DEFINITIONS
    JUCE_PLUGINHOST_VST3=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

target_compile_definitions(zirvano_juce PUBLIC ${ZIRVANO_JUCE_DEFINITIONS})

set_target_properties(zirvano_juce PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

target_compile_options(zirvano_juce PRIVATE -w)

set_property(TARGET zirvano_juce APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS
    $<TARGET_PROPERTY:zirvano_juce,COMPILE_DEFINITIONS>)
set_property(TARGET zirvano_juce APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
    $<TARGET_PROPERTY:zirvano_juce,INCLUDE_DIRECTORIES>)
target_compile_features(zirvano_juce PUBLIC cxx_std_17)
