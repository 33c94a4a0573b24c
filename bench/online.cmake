# The ON-LINE road through the main window against the device simulator,
# with the protocol's floor measured in the same run.
zel_add_bench(bench_online_road
  SOURCES online_road_bench.cpp
  LIBS zel_mainwindow Qt6::Test zel_bench_sim zel_bench_window)
target_compile_definitions(bench_online_road PRIVATE
  ZEL_OFFSCREEN_JSON="${CMAKE_SOURCE_DIR}/tests/support/offscreen.json")
