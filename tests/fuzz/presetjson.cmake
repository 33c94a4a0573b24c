# The preset JSON import (key scan, every field check) under arbitrary text.
zel_add_fuzz(fuzz_preset_json
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/presetjson_fuzz.cpp
  LIBS zel_presetjson
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_preset_json)
