# Helpers every subsystem uses to declare its tests, fuzz targets and benchmarks,
# so that sanitizer, environment and discovery settings live in one place.

set(ZEL_TEST_SUPPORT_DIR ${CMAKE_SOURCE_DIR}/tests/support)
# Sanitizer options, the offscreen platform and the temporary folder are
# compiled into every test program (tests/support/testenv.cpp).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-tmp)

# zel_add_gtest(<name> SOURCES ... LIBS ... [QT_APP] [SIM] [ENV k=v ...])
# QT_APP: link a main() that creates a QApplication on the offscreen platform.
# SIM: the tests run the device simulator (implied by linking zel_simdevice).
# Every test gets one ctest label by its kind: `sim` for SIM, else `window`
# for QT_APP, else `unit` (quick, window-free: ctest -L unit).
function(zel_add_gtest name)
  cmake_parse_arguments(T "QT_APP;SIM" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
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
  target_link_libraries(${name} PRIVATE zel_test_env)
  # Test discovery passes properties as a flat list, so only a single
  # ENVIRONMENT entry survives it; everything common is in zel_test_env.
  if(T_ENV)
    list(LENGTH T_ENV _env_count)
    if(_env_count GREATER 1)
      message(FATAL_ERROR "zel_add_gtest(${name}): give at most one ENV entry")
    endif()
    set(_env_props ENVIRONMENT "${T_ENV}")
  else()
    set(_env_props)
  endif()
  if(T_SIM OR zel_simdevice IN_LIST T_LIBS)
    set(_label sim)
  elseif(T_QT_APP)
    set(_label window)
  else()
    set(_label unit)
  endif()
  if(_label STREQUAL unit)
    # A unit test executable runs its cases in milliseconds, so it is one
    # ctest entry: starting a process per case (and listing the cases first)
    # cost more than the cases. GoogleTest's output names a failing case;
    # --gtest_filter picks cases.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${_env_props} TIMEOUT ${T_TIMEOUT} LABELS ${_label})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ${_env_props} TIMEOUT ${T_TIMEOUT} LABELS ${_label})
  endif()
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
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)  # libraries get fuzzer-no-link globally
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE zel_fuzz_replay zel_test_env)
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${F_CORPUS})
    # Seconds to half a minute each: not among the quick `unit` tests.
    set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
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
