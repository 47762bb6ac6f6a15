# Prints for real through a private CUPS scheduler that the launcher starts and always stops.
yomikazu_add_test(NAME tst_window_printer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_window_printer.cpp
  LIBS services
  LAUNCHER ${CMAKE_CURRENT_SOURCE_DIR}/with_cups.sh
  TIMEOUT 90)
# libcups leaks while loading a PPD, which only this test does; the later entry wins.
set_property(TEST tst_window_printer APPEND PROPERTY ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan_cups.supp:print_suppressions=0")
