# The update list and version file: entries, versions and where files go.
zel_add_fuzz(fuzz_update_list
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/updatelist_fuzz.cpp
  LIBS zel_updater
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_update_list)
