# The settings file reader and writer under arbitrary files.
zel_add_fuzz(fuzz_settings_ini
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_fuzz.cpp
  LIBS zel_link
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_settings_ini)
