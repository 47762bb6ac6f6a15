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

# Registers each named test of the calling folder (tst_<name>.cpp) as one test executable linked
# to LIBS. A test that needs more (a launcher, a longer timeout, extra files) has a
# tst_<name>.cmake beside it that registers it instead.
#   yomikazu_add_tests(LIBS lib ... TESTS tst_a tst_b ...)
macro(yomikazu_add_tests)
  cmake_parse_arguments(_F "" "" "LIBS;TESTS" ${ARGN})
  foreach(_name ${_F_TESTS})
    set(_src ${CMAKE_CURRENT_SOURCE_DIR}/${_name}.cpp)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_name}.cmake)
      include(${CMAKE_CURRENT_SOURCE_DIR}/${_name}.cmake)
    else()
      yomikazu_add_test(NAME ${_name} SOURCES ${_src} LIBS ${_F_LIBS})
    endif()
  endforeach()
endmacro()

# Registers a test of the splash's drawing twice, as NAME at 1x and NAME_2x at 2x, on one screen
# whatever the machine's and the user's settings: offscreen at 96 dpi, the system's fonts and
# font settings only (a scratch home hides the user's), none of the variables that scale or
# restyle Qt. The splash's committed pictures are made on it (scripts/render-splash.sh).
#   yomikazu_add_screen_test(NAME n SOURCES a.cpp ... LIBS lib ...)
function(yomikazu_add_screen_test)
  cmake_parse_arguments(S "" "NAME" "SOURCES;LIBS" ${ARGN})
  yomikazu_add_test(NAME ${S_NAME} SOURCES ${S_SOURCES} LIBS ${S_LIBS})
  add_test(NAME ${S_NAME}_2x COMMAND ${S_NAME})
  get_test_property(${S_NAME} ENVIRONMENT _environment)
  get_test_property(${S_NAME} TIMEOUT _timeout)
  set_tests_properties(${S_NAME}_2x PROPERTIES ENVIRONMENT "${_environment}" TIMEOUT ${_timeout})
  foreach(_scale 1 2)
    set(_test ${S_NAME})
    if(_scale EQUAL 2)
      set(_test ${S_NAME}_2x)
    endif()
    set(_home ${CMAKE_CURRENT_BINARY_DIR}/${_test}_home)
    file(MAKE_DIRECTORY ${_home})
    set(_changes QT_SCALE_FACTOR=set:${_scale} HOME=set:${_home}
      XDG_CONFIG_HOME=set:${_home}/config XDG_DATA_HOME=set:${_home}/data
      XDG_CACHE_HOME=set:${_home}/cache)
    foreach(_name QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING
        QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI QT_PLUGIN_PATH QT_QPA_PLATFORMTHEME
        QT_STYLE_OVERRIDE FONTCONFIG_FILE FONTCONFIG_PATH FONTCONFIG_SYSROOT)
      list(APPEND _changes ${_name}=unset:)
    endforeach()
    set_property(TEST ${_test} PROPERTY ENVIRONMENT_MODIFICATION ${_changes})
  endforeach()
endfunction()
