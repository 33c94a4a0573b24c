# A whole firmware image transferred to the device simulator, against the
# protocol's floor of 7 ms per block.
zel_add_bench(upgrade_bench
  SOURCES upgrade_bench.cpp ${CMAKE_SOURCE_DIR}/tests/core/link/simdevice.cpp
  LIBS zel_upgrade Qt6::Network)
target_include_directories(upgrade_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/link)
target_compile_definitions(upgrade_bench PRIVATE
  ZEL_DEVSIM_EXE="$<TARGET_FILE:zel100-devsim>"
  ZEL_BENCH_TMP="${CMAKE_BINARY_DIR}/bench-tmp")
add_dependencies(upgrade_bench zel100-devsim)
