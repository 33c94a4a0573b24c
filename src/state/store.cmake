# The parameter store: the editor's one copy of every device parameter.
add_library(zel_store STATIC
  ${CMAKE_CURRENT_LIST_DIR}/storetypes.h
  ${CMAKE_CURRENT_LIST_DIR}/store.h
  ${CMAKE_CURRENT_LIST_DIR}/store.cpp
)
# Only the record TFILTER_PARAM is taken from the EQ math header; nothing to link.
target_link_libraries(zel_store PUBLIC zel_core Qt6::Core)
