# The sweep entry, preset, calibration and set-list windows opened in the whole program the way a
# user opens them, against the simulated instrument.
corvane_qtest(setup_user_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/user_windows_test.cpp)
