# OSC set -> USB write through the window against the device simulator, with
# the port thread's own write time measured in the same run.
zel_add_bench(bench_remote
  SOURCES remote_bench.cpp
  LIBS zel_mainwindow Qt6::Test zel_bench_sim zel_bench_window PkgConfig::LIBLO)
target_compile_definitions(bench_remote PRIVATE
  ZEL_OFFSCREEN_JSON="${CMAKE_SOURCE_DIR}/tests/support/offscreen.json")
