# A two-core machine spends most of a clean build linking sanitized test programs and compiling
# the same Qt headers again and again: mold links them several times faster than GNU ld, and
# ccache lets a second checkout (a worktree, a fresh clone on the same machine) reuse objects.
option(YOMIKAZU_CCACHE "Compile through ccache when it is installed" ON)
if(YOMIKAZU_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(YOMIKAZU_CCACHE_PROGRAM ccache)
  if(YOMIKAZU_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${YOMIKAZU_CCACHE_PROGRAM})
  endif()
endif()

find_program(YOMIKAZU_MOLD mold)
if(YOMIKAZU_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
    AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
  add_link_options(-fuse-ld=mold)
endif()
