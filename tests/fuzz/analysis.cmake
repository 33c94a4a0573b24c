# The preset-file reader, the image decoding and the state analysis under
# arbitrary input.
zel_add_fuzz(fuzz_analysis
  SOURCES analysis_fuzz.cpp
  LIBS zel_presetfile
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/fuzz_analysis)
