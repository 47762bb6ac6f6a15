# A two-core machine spends most of a clean build linking sanitized test programs and compiling
# the same Qt headers again and again: mold links them several times faster than GNU ld, and
# ccache lets a second checkout (a worktree, a fresh clone on the same machine) reuse objects.
option(YOMIKAZU_CCACHE "Compile through ccache when it is installed" ON)
if(YOMIKAZU_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(YOMIKAZU_CCACHE_PROGRAM ccache)
  if(YOMIKAZU_CCACHE_PROGRAM)
    # The precompiled headers below are hashed by content, so their times and macros may differ.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${YOMIKAZU_CCACHE_PROGRAM})
  endif()
endif()

find_program(YOMIKAZU_MOLD mold)
if(YOMIKAZU_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
    AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
  add_link_options(-fuse-ld=mold)
endif()

# Every window parses the same Qt Widgets headers first: they are precompiled once for the
# windows' library. The tests keep to plain compiles: each is one source file, too few to pay
# for a header of its own, and GCC will not share one across them, since Qt Test gives every
# test folder its own QT_TESTCASE_BUILDDIR.
option(YOMIKAZU_PCH "Precompile the Qt headers of the windows' library" ON)
set(YOMIKAZU_PCH_HEADERS <QtWidgets> <QtPrintSupport> <algorithm> <array> <chrono> <functional>
  <memory> <optional> <string> <variant> <vector>)
function(yomikazu_precompile target)
  if(YOMIKAZU_PCH)
    target_precompile_headers(${target} PRIVATE ${YOMIKAZU_PCH_HEADERS})
  endif()
endfunction()
