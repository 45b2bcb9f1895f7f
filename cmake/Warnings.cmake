# Our own targets build with -Wall -Wextra; call hokm_strict(target) on each.
# Warnings are errors only when HOKM_WERROR is on (CI and scripts/test turn it
# on), so a user's build with another compiler or build type still succeeds.
option(HOKM_WERROR "Treat warnings on our targets as errors" OFF)
function(hokm_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${HOKM_WERROR}>:-Werror>)
endfunction()
