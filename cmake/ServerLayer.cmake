# Every server target compiles with these definitions. hiredis's flags bring
# _FILE_OFFSET_BITS=64 to the layers that link it; all layers take it, so that
# they and their tests share one set of precompiled headers.
set(HOKM_SERVER_DEFINITIONS BOOST_ASIO_NO_DEPRECATED _FILE_OFFSET_BITS=64)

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
  target_compile_definitions(${target} PUBLIC ${HOKM_SERVER_DEFINITIONS})
  set(uses "")
  foreach(used ${LAYER_USES})
    list(APPEND uses hokm_server_${used})
  endforeach()
  target_link_libraries(${target} PUBLIC ${uses} ${LAYER_LINK})
  hokm_strict(${target})
  hokm_use_pch(${target} server)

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
