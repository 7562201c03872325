corvane_gtest(core_settings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_file_test.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/startup_settings_test.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/app_paths_test.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/native_path_test.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/result_test.cpp)
corvane_qtest(core_main_window_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp)
