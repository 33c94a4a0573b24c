# Start-up of the editor against a bare Qt window of its size: time to the
# first paint and peak resident memory, two child programs started
# alternately by bench_startup.
add_executable(bench_bare_window_child bare_window_child.cpp)
target_link_libraries(bench_bare_window_child PRIVATE Qt6::Widgets)
target_compile_definitions(bench_bare_window_child PRIVATE ZEL_EDITOR_WIDTH=1287 ZEL_EDITOR_HEIGHT=782)

add_executable(bench_editor_child editor_child.cpp)
target_link_libraries(bench_editor_child PRIVATE zel_mainwindow)
# Out of bench/ itself: scripts/bench.sh runs every program there.
set_target_properties(bench_bare_window_child bench_editor_child PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/children)

zel_add_bench(bench_startup
  SOURCES startup_bench.cpp childprocess.cpp childprocess.h xvfb.cpp xvfb.h
  LIBS Qt6::Widgets zel_bench_sim)
target_compile_definitions(bench_startup PRIVATE
  ZEL_BARE_CHILD="$<TARGET_FILE:bench_bare_window_child>"
  ZEL_EDITOR_CHILD="$<TARGET_FILE:bench_editor_child>"
  ZEL_OFFSCREEN_JSON="${CMAKE_SOURCE_DIR}/tests/support/offscreen.json")
add_dependencies(bench_startup bench_bare_window_child bench_editor_child)
