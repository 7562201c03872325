corvane_qtest(smith_feature_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/smith_feature_test.cpp)
