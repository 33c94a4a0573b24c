# Undo and redo of the user's edits, one step per gesture.
add_library(zel_edithistory STATIC
  ${CMAKE_CURRENT_LIST_DIR}/edithistory.h
  ${CMAKE_CURRENT_LIST_DIR}/edithistory.cpp
)
target_link_libraries(zel_edithistory PUBLIC zel_store zel_regmap_rows zel_core Qt6::Core)
