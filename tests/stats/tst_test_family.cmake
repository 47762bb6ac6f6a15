# The whole analysis of 200 fair histories, each with its own walk-forward backtest, runs here
# under the sanitizers: longer than the default allows on a busy machine.
yomikazu_add_test(NAME tst_test_family SOURCES ${_src} LIBS ${_F_LIBS} TIMEOUT 600)
get_test_property(tst_test_family ENVIRONMENT _environment)
set_tests_properties(tst_test_family PROPERTIES
  ENVIRONMENT "${_environment};QTEST_FUNCTION_TIMEOUT=900000")
