# Sweeps through the real serial stack against the simulated instrument on a pseudo-terminal.
corvane_gtest(link_sweep_e2e SOURCES ${CMAKE_CURRENT_LIST_DIR}/link_sweep_e2e.cpp LIBS Qt6::Test)
