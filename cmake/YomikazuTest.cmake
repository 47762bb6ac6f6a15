# Registers one Qt Test executable with CTest and gives every test the same headless environment.
#   yomikazu_add_test(NAME n SOURCES a.cpp ... LIBS lib ... [LAUNCHER cmd ...] [ARGS arg ...]
#                     [TIMEOUT s] [LABELS l ...])
set(YOMIKAZU_LSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/lsan.supp)

function(yomikazu_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LAUNCHER;LABELS;ARGS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  yomikazu_warnings(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_LAUNCHER} $<TARGET_FILE:${T_NAME}> ${T_ARGS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QPA_OFFSCREEN_NO_GLX=1;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=Asia/Tokyo;YOMIKAZU_SOURCE_DIR=${CMAKE_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${YOMIKAZU_LSAN_SUPPRESSIONS}:print_suppressions=0")
endfunction()

# Registers every tst_*.cpp of the calling folder as one test executable linked to LIBS. A test
# that needs more (a launcher, a longer timeout, extra files) has a tst_<name>.cmake beside it
# that registers it instead.
#   yomikazu_add_folder_tests(LIBS lib ...)
macro(yomikazu_add_folder_tests)
  cmake_parse_arguments(_F "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_src ${_tests})
    get_filename_component(_name ${_src} NAME_WE)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_name}.cmake)
      include(${CMAKE_CURRENT_SOURCE_DIR}/${_name}.cmake)
    else()
      yomikazu_add_test(NAME ${_name} SOURCES ${_src} LIBS ${_F_LIBS})
    endif()
  endforeach()
endmacro()

# Runs `test` on the plain screen at `scale` (see PlainScreen.cmake), with a scratch home of its
# own.
function(yomikazu_plain_screen_test test scale)
  set(_home ${CMAKE_CURRENT_BINARY_DIR}/${test}_home)
  file(MAKE_DIRECTORY ${_home})
  yomikazu_plain_screen_settings(_settings ${scale} ${_home})
  set(_changes)
  foreach(_name IN LISTS YOMIKAZU_PLAIN_SCREEN_UNSET)
    list(APPEND _changes ${_name}=unset:)
  endforeach()
  foreach(_setting IN LISTS _settings)
    string(REGEX REPLACE "^([^=]*)=" "\\1=set:" _change ${_setting})
    list(APPEND _changes ${_change})
  endforeach()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${_changes})
endfunction()
