# Main window: start-up to the first painted window, and resident memory
# after ON-LINE against the device simulator.
zel_add_bench(bench_mainwindow SOURCES bench_mainwindow.cpp LIBS zel_bench_window Qt6::Test)
target_compile_definitions(bench_mainwindow PRIVATE
  ZEL_DEVSIM_EXE="$<TARGET_FILE:zel100-devsim>"
  ZEL_OFFSCREEN_JSON="${CMAKE_SOURCE_DIR}/tests/support/offscreen.json")
add_dependencies(bench_mainwindow zel100-devsim)

# A full state image onto the panels through the store's observers, against
# the analysis into an unwatched store.
zel_add_bench(bench_redraw SOURCES bench_redraw.cpp LIBS zel_bench_window)

# One knob drag step from the mouse event to the command queued and the knob
# repainted, against building and queueing the same command.
zel_add_bench(bench_knobdrag SOURCES bench_knobdrag.cpp LIBS zel_bench_window)
