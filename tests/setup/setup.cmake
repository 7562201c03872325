# Sweep setup: limits, sweep entry, preset ranges (logic), and their windows.
corvane_gtest(setup_logic_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sweep_limits_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sweep_entry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/freq_presets_test.cpp)
corvane_qtest(setup_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/setup_windows_test.cpp)
