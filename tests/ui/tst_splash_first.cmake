# At 1x and at 2x, on the screen the splash's pictures are made on.
yomikazu_add_screen_test(NAME tst_splash_first SOURCES ${_src} LIBS ${_F_LIBS})
