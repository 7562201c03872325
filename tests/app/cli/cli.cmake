corvane_gtest(cli_logic_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cli_logic_test.cpp LIBS corvane_gui)
