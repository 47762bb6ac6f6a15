# Also starts the program itself, with no display to open.
yomikazu_add_test(NAME tst_command_line SOURCES ${_src} LIBS ${_F_LIBS})
target_compile_definitions(tst_command_line PRIVATE YOMIKAZU_PROGRAM="$<TARGET_FILE:yomikazu>")
add_dependencies(tst_command_line yomikazu)
