# The searches run for about a second each, several times slower under the sanitizers: more
# time than the usual limit on a busy machine.
yomikazu_add_test(NAME tst_wheel_construction SOURCES ${_src} LIBS ${_F_LIBS} TIMEOUT 300)
