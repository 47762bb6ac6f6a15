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
