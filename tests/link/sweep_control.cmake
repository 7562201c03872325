# Sweep control: single and continuous sweeps, modes, the extender switch.
corvane_gtest(sweep_control_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sweep_control_test.cpp LIBS Qt6::Test)
corvane_gtest(sweep_control_sim_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sweep_control_sim_test.cpp LIBS Qt6::Test)
corvane_qtest(sweep_control_gui_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sweep_control_gui_test.cpp)
