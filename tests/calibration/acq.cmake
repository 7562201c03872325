# Calibration acquisition: storing sweeps into the active set, save rules, the windows against the
# simulator and a full calibration followed by a corrected sweep.
corvane_gtest(acq_engine_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/acq_engine_test.cpp)
corvane_qtest(acq_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/acq_windows_test.cpp)
corvane_qtest(acq_full_calibration_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/acq_full_calibration_test.cpp)
