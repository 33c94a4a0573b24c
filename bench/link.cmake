# The ON-LINE load against the device simulator.
zel_add_bench(link_bench
  SOURCES link_bench.cpp ${CMAKE_SOURCE_DIR}/tests/core/link/simdevice.cpp
  LIBS zel_link Qt6::Network)
target_include_directories(link_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/link)
target_compile_definitions(link_bench PRIVATE
  ZEL_DEVSIM_EXE="$<TARGET_FILE:zel100-devsim>"
  ZEL_BENCH_TMP="${CMAKE_BINARY_DIR}/bench-tmp")
add_dependencies(link_bench zel100-devsim)
