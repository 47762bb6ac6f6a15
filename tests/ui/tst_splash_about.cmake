# The splash and about windows at 1x and, where the splash shows pictures made for 2x, at 2x.
yomikazu_add_test(NAME tst_splash_about SOURCES ${_src} LIBS ${_F_LIBS})
add_test(NAME tst_splash_about_2x COMMAND tst_splash_about)
get_test_property(tst_splash_about ENVIRONMENT _environment)
set_tests_properties(tst_splash_about_2x PROPERTIES TIMEOUT 120
  ENVIRONMENT "${_environment};QT_SCALE_FACTOR=2")
