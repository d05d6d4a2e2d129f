# ccache makes a clean rebuild of JUCE take seconds. juce_core uses __DATE__,
# so time macros must not spoil the cache; the base folder makes hits work
# across build folders and clones.
find_program(ZIRVANO_CCACHE ccache)
if(ZIRVANO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(launcher ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        ${ZIRVANO_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
