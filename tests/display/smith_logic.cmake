corvane_gtest(smith_logic_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/smith_logic_test.cpp)
