# On the screen the splash's pictures were drawn for, whatever the user's own settings.
yomikazu_add_test(NAME tst_splash_first SOURCES ${_src} LIBS ${_F_LIBS})
yomikazu_plain_screen_test(tst_splash_first 1)
