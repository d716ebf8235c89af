# sv_layer(<name> [DEPS <targets>...] [INCLUDES <dirs>...]) builds every .cpp of the calling folder into the static
# library sv_<name>. Its own folder is its only public include path; DEPS are linked PUBLIC so
# that a layer sees exactly the layers below it.
function(sv_layer name)
  cmake_parse_arguments(L "" "" "DEPS;INCLUDES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(sv_${name} STATIC ${sources})
    target_include_directories(sv_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${L_INCLUDES})
    target_link_libraries(sv_${name} PUBLIC ${L_DEPS})
  else()
    add_library(sv_${name} INTERFACE)
    target_include_directories(sv_${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${L_INCLUDES})
    target_link_libraries(sv_${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
