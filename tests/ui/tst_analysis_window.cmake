# The window's own backtest of the shipped 1,400 draws runs here under the sanitizers, with its fair
# replays: longer than the default allows on a busy machine.
yomikazu_add_test(NAME tst_analysis_window SOURCES ${_src} LIBS ${_F_LIBS} TIMEOUT 400)
