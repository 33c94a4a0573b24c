# The parameter store: the editor's one copy of every device parameter.
add_library(zel_store STATIC
  ${CMAKE_CURRENT_LIST_DIR}/storetypes.h
  ${CMAKE_CURRENT_LIST_DIR}/store.h
  ${CMAKE_CURRENT_LIST_DIR}/store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storeobservers.h
  ${CMAKE_CURRENT_LIST_DIR}/storeobservers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paramtable.h
  ${CMAKE_CURRENT_LIST_DIR}/paramtable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recordtable.h
  ${CMAKE_CURRENT_LIST_DIR}/recordtable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fields.h
  ${CMAKE_CURRENT_LIST_DIR}/fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paramedit.h
  ${CMAKE_CURRENT_LIST_DIR}/paramedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presetpage.h
  ${CMAKE_CURRENT_LIST_DIR}/presetpage.cpp
)
# Only the record TFILTER_PARAM is taken from the EQ math header; nothing to link.
# The parameter and record tables read the scales and the register builders.
target_link_libraries(zel_store PUBLIC zel_record zel_scales zel_regmap_rows zel_core zel_graphqueue Qt6::Core)
