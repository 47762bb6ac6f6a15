# Needs a session bus and an unlocked keyring of its own: the launcher makes both.
yomikazu_add_test(NAME tst_secret_store
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_secret_store.cpp
  LIBS services
  LAUNCHER ${CMAKE_CURRENT_SOURCE_DIR}/with_keyring.sh
  TIMEOUT 60)
