# Prints for real through a private CUPS scheduler that the launcher starts and always stops.
yomikazu_add_test(NAME tst_window_printer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_window_printer.cpp
  LIBS services
  LAUNCHER ${CMAKE_CURRENT_SOURCE_DIR}/with_cups.sh
  TIMEOUT 90)
