# The splash and about windows at 1x and at 2x, on the screen the splash's pictures are made on.
yomikazu_add_screen_test(NAME tst_splash_about SOURCES ${_src} LIBS ${_F_LIBS})
