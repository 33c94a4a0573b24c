# Preset files as JSON, and the zel100-preset program.
zel_add_gtest(presetjson_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/presetjson_test.cpp
  LIBS zel_presetjson zel_devsim)
target_compile_definitions(presetjson_tests PRIVATE ZEL_PRESET_TOOL="$<TARGET_FILE:zel100-preset>")
add_dependencies(presetjson_tests zel100-preset)
