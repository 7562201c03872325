# The cartesian chart: pure geometry and display logic (GoogleTest) and the widget and windows (QtTest).
corvane_gtest(chart_logic_test SOURCES
  chart_axis_test.cpp
  chart_model_test.cpp
  chart_grid_presets_test.cpp
  chart_readout_test.cpp
  chart_markers_test.cpp
  chart_polyline_test.cpp
  mode_switches_test.cpp)
corvane_qtest(chart_view_test SOURCES chart_view_test.cpp chart_test_host.h)
corvane_qtest(chart_widget_test SOURCES chart_widget_test.cpp)
corvane_qtest(chart_screenshot_test SOURCES chart_screenshot_test.cpp chart_test_host.h)
target_compile_definitions(chart_screenshot_test PRIVATE CORVANE_DOCS_DIR="${CORVANE_SCREENSHOT_DIR}")
corvane_qtest(chart_feature_test SOURCES chart_feature_test.cpp)
