# Needs a session bus where the keyring never answers: the launcher makes one.
yomikazu_add_test(NAME tst_secret_store_silent
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_secret_store_silent.cpp
  LIBS services
  LAUNCHER ${CMAKE_CURRENT_SOURCE_DIR}/with_silent_keyring.sh
  TIMEOUT 60)
