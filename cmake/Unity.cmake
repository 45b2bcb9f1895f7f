# Unity builds: CMake compiles a target's sources in batches of eight, each
# batch as one unit, so the headers and the templates they share are compiled
# once a batch (the server's layers compile in half the time or less).
# scripts/test turns it on; scripts/build and a plain configure compile source
# by source, which checks that each source includes what it uses. The sources
# of a target listed here must not clash: no two may define the same name in
# an anonymous namespace (or a file-level `using`).
option(HOKM_UNITY "Compile the targets listed with hokm_unity as unity builds" OFF)

#   hokm_unity(target...)
function(hokm_unity)
  if(HOKM_UNITY)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON)
  endif()
endfunction()
