corvane_qtest(smith_view_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/smith_view_test.cpp)
target_compile_definitions(smith_view_test PRIVATE CORVANE_DOCS_DIR="${CORVANE_SCREENSHOT_DIR}")
