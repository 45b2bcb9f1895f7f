# Our own targets build with strict warnings; call hokm_strict(target) on each.
function(hokm_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
