corvane_gtest(calibration_math_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/standard_interpolation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/correction_test.cpp)
corvane_gtest(calibration_files_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cal_files_test.cpp)
corvane_qtest(calibration_load_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/load_windows_test.cpp)
corvane_gtest(calibration_sim_correction_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_correction_test.cpp)
