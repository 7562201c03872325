corvane_gtest(e2e_gui_exit_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_exit_test.cpp)
add_dependencies(e2e_gui_exit_test corvane)
target_compile_definitions(e2e_gui_exit_test PRIVATE CORVANE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
