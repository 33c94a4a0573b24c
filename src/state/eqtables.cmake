# The band tables of the parameter store: resets, ball placement and the
# curves of the current page.
add_library(zel_eqtables STATIC
  ${CMAKE_CURRENT_LIST_DIR}/eqtables.cpp ${CMAKE_CURRENT_LIST_DIR}/eqtables.h
  ${CMAKE_CURRENT_LIST_DIR}/eqgraph.cpp ${CMAKE_CURRENT_LIST_DIR}/eqgraph.h
)
target_link_libraries(zel_eqtables PUBLIC zel_eqmath zel_store)
