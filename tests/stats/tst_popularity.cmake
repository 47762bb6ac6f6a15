# Fits the popularity model some 400 times under the sanitizers, and tests it out of sample on the
# shipped payouts: longer than the default allows on a busy machine.
yomikazu_add_test(NAME tst_popularity SOURCES ${_src} LIBS ${_F_LIBS} TIMEOUT 400)
