# One static library per server folder, linked only to the folders it may use.
# Each build checks the folder's includes: a header of a folder it does not
# depend on fails the build, so the layering holds beyond what the linker sees.
#
#   hokm_server_layer(FOLDER USES other folders... LINK other targets...)
function(hokm_server_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "USES;LINK;SOURCES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  set(target hokm_server_${folder})
  add_library(${target} STATIC ${sources} ${LAYER_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PUBLIC BOOST_ASIO_NO_DEPRECATED)
  set(uses "")
  foreach(used ${LAYER_USES})
    list(APPEND uses hokm_server_${used})
  endforeach()
  target_link_libraries(${target} PUBLIC ${uses} ${LAYER_LINK})
  hokm_strict(${target})

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${folder}.layering)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DUSES=${LAYER_USES}" "-DFILES=${sources};${headers}"
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckServerLayer.cmake
    DEPENDS ${sources} ${headers} ${CMAKE_SOURCE_DIR}/cmake/CheckServerLayer.cmake
    COMMENT "Checking the includes of gameserver/${folder}"
    VERBATIM)
  add_custom_target(${target}_layering DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layering)
endfunction()
