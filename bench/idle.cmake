# Wake-ups and processor time of the idle editor, OFF-LINE and ON-LINE
# against the device simulator, beside a bare Qt window in the same run
# (the start-up benchmark's two child programs).
zel_add_bench(bench_idle
  SOURCES idle_bench.cpp childprocess.cpp childprocess.h
  LIBS Qt6::Widgets zel_bench_sim)
target_compile_definitions(bench_idle PRIVATE
  ZEL_BARE_CHILD="$<TARGET_FILE:bench_bare_window_child>"
  ZEL_EDITOR_CHILD="$<TARGET_FILE:bench_editor_child>"
  ZEL_OFFSCREEN_JSON="${CMAKE_SOURCE_DIR}/tests/support/offscreen.json")
add_dependencies(bench_idle bench_bare_window_child bench_editor_child)
