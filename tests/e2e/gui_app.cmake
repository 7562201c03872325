corvane_qtest(e2e_gui_app_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/gui_app_test.cpp)
