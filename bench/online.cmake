# The ON-LINE road through the main window against the device simulator,
# with the protocol's floor measured in the same run.
zel_add_bench(bench_online_road
  SOURCES online_road_bench.cpp ${CMAKE_SOURCE_DIR}/tests/core/link/simdevice.cpp
  LIBS zel_mainwindow Qt6::Test Qt6::Network)
target_include_directories(bench_online_road PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/link)
target_compile_definitions(bench_online_road PRIVATE
  ZEL_DEVSIM_EXE="$<TARGET_FILE:zel100-devsim>"
  ZEL_OFFSCREEN_JSON="${CMAKE_SOURCE_DIR}/tests/support/offscreen.json"
  ZEL_BENCH_TMP="${CMAKE_BINARY_DIR}/bench-tmp")
add_dependencies(bench_online_road zel100-devsim)
