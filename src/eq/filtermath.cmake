add_library(zel_eqmath STATIC
  complex.h
  filtercoef.cpp filtercoef.h
  graphaxes.cpp graphaxes.h
  response.cpp response.h
  curves.cpp curves.h
  compcurve.cpp compcurve.h
)
target_include_directories(zel_eqmath PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_eqmath PUBLIC Qt6::Core)

# The band tables of the parameter store: resets, ball placement and the
# curves of the current page.
add_library(zel_eqtables STATIC
  eqtables.cpp eqtables.h
  eqgraph.cpp eqgraph.h
  outsection.cpp outsection.h
)
target_link_libraries(zel_eqtables PUBLIC zel_eqmath zel_store)
