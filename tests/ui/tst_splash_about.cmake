# The splash and about windows at 1x and at 2x, on the screen the splash's pictures were drawn
# for, whatever the user's own screen and font settings.
yomikazu_add_test(NAME tst_splash_about SOURCES ${_src} LIBS ${_F_LIBS})
add_test(NAME tst_splash_about_2x COMMAND tst_splash_about)
get_test_property(tst_splash_about ENVIRONMENT _environment)
get_test_property(tst_splash_about TIMEOUT _timeout)
set_tests_properties(tst_splash_about_2x PROPERTIES ENVIRONMENT "${_environment}" TIMEOUT ${_timeout})
yomikazu_plain_screen_test(tst_splash_about 1)
yomikazu_plain_screen_test(tst_splash_about_2x 2)
