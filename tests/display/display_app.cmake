# The cartesian and Smith views inside the whole desktop program (GuiApp on the simulator).
corvane_qtest(display_app_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/display_app_test.cpp)
