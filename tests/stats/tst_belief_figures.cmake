# The bent histories it checks the belief tests against are many and long; under the sanitizers
# on a busy machine they take close to the default two minutes.
yomikazu_add_test(NAME tst_belief_figures SOURCES ${_src} LIBS ${_F_LIBS} TIMEOUT 360)
get_test_property(tst_belief_figures ENVIRONMENT _environment)
set_tests_properties(tst_belief_figures PROPERTIES
  ENVIRONMENT "${_environment};QTEST_FUNCTION_TIMEOUT=360000")
