# Links with lld when the compiler can use it: the whole server and the Qt
# client link into many test executables, and lld links them several times
# faster than the default linker. Without lld the default linker is used.
option(HOKM_FAST_LINKER "Link with lld when it is installed" ON)
if(HOKM_FAST_LINKER AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld HOKM_HAVE_LLD)
  if(HOKM_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
