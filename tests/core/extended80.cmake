corvane_gtest(extended80_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/extended80_test.cpp)
