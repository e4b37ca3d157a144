# The installed library serves hosts: installed into a temporary folder and moved, it builds and
# runs a C and a C++ host through its CMake package and through pkg-config. The hosts are built
# with this build's compilers and flags (the sanitizer builds need their runtimes in the host).
add_test(NAME packaging_installed_library_serves_hosts
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_check.sh ${PROJECT_BINARY_DIR}
    ${CMAKE_C_COMPILER} ${CMAKE_CXX_COMPILER} "${CMAKE_C_FLAGS}" "${CMAKE_CXX_FLAGS}" "${CMAKE_EXE_LINKER_FLAGS}")
set_tests_properties(packaging_installed_library_serves_hosts PROPERTIES LABELS "packaging" TIMEOUT 300)
