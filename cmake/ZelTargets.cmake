# Helpers every subsystem uses to declare its tests, fuzz targets and benchmarks,
# so that sanitizer, environment and discovery settings live in one place.

set(ZEL_TEST_SUPPORT_DIR ${CMAKE_SOURCE_DIR}/tests/support)
set(ZEL_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
    "LSAN_OPTIONS=suppressions=${ZEL_TEST_SUPPORT_DIR}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "ZEL_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
    "TMPDIR=${CMAKE_BINARY_DIR}/test-tmp")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-tmp)

# zel_add_gtest(<name> SOURCES ... LIBS ... [QT_APP] [ENV k=v ...])
# QT_APP: link a main() that creates a QApplication on the offscreen platform.
function(zel_add_gtest name)
  cmake_parse_arguments(T "QT_APP" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT_APP)
    target_link_libraries(${name} PRIVATE zel_test_qtmain)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock zel_test_support)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${ZEL_TEST_ENV};${T_ENV}" TIMEOUT ${T_TIMEOUT})
endfunction()

# zel_add_fuzz(<name> SOURCES ... LIBS ... [CORPUS dir])
# With ZEL_FUZZ (clang) this is a libFuzzer binary; otherwise the same entry
# point is replayed over its seed corpus and a few thousand generated inputs
# as an ordinary test, so the target stays compiled and exercised in CI.
function(zel_add_fuzz name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(ZEL_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE zel_fuzz_replay)
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${F_CORPUS})
    set_tests_properties(fuzz_replay.${name} PROPERTIES ENVIRONMENT "${ZEL_TEST_ENV}" TIMEOUT 300)
  endif()
endfunction()

# zel_add_bench(<name> SOURCES ... LIBS ...)
function(zel_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Each piece of a subsystem declares its targets in its own fragment
# (<folder>/<piece>.cmake), so pieces can be added without touching a shared
# list. A folder's CMakeLists.txt calls this once.
macro(zel_include_fragments)
  file(GLOB _zel_fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _zel_fragments)
  foreach(_zel_fragment IN LISTS _zel_fragments)
    include(${_zel_fragment})
  endforeach()
endmacro()
