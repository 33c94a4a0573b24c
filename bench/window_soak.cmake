# A long show through the main window against the device simulator: memory,
# the log window's append time and the edits lost after 200,000 edits,
# preset loads and unplugs.
zel_add_bench(bench_window_soak
  SOURCES window_soak_bench.cpp
  LIBS zel_mainwindow zel_bench_sim zel_bench_window)
target_compile_definitions(bench_window_soak PRIVATE
  ZEL_OFFSCREEN_JSON="${CMAKE_SOURCE_DIR}/tests/support/offscreen.json")
