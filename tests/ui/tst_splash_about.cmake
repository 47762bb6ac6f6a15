# The splash and about windows at 1x and at 2x.
yomikazu_add_test(NAME tst_splash_about SOURCES ${_src} LIBS ${_F_LIBS})
add_test(NAME tst_splash_about_2x COMMAND tst_splash_about)
get_test_property(tst_splash_about ENVIRONMENT _environment)
get_test_property(tst_splash_about TIMEOUT _timeout)
set_tests_properties(tst_splash_about_2x PROPERTIES ENVIRONMENT "${_environment};QT_SCALE_FACTOR=2"
  TIMEOUT ${_timeout})
