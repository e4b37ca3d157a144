# The fake device as a program, for running a host against the library on loopback.
add_executable(fake_device ${CMAKE_CURRENT_LIST_DIR}/fake_device_main.cpp)
target_link_libraries(fake_device PRIVATE ovra_test_support)

# The README's example: the example host drives the fake device program on loopback.
if(OVRA_BUILD_EXAMPLES)
  add_test(NAME example_host_drives_fake_device
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/example_host_check.sh
      $<TARGET_FILE:fake_device> $<TARGET_FILE:example_host> $<TARGET_FILE:OvraCommLib>)
  set_tests_properties(example_host_drives_fake_device PROPERTIES LABELS "api" TIMEOUT 120)

  # The example host is what hosts copy from: it must be plain C99 that an optimising compiler
  # finds nothing to object to, type punning included.
  add_test(NAME example_host_is_strict_c
    COMMAND ${CMAKE_C_COMPILER} -std=c99 -pedantic-errors -Wall -Wextra -Werror -O2 -fstrict-aliasing
      -Wstrict-aliasing=2 -I${PROJECT_SOURCE_DIR}/include -c ${PROJECT_SOURCE_DIR}/examples/example_host.c
      -o ${CMAKE_CURRENT_BINARY_DIR}/example_host_strict.o)
  set_tests_properties(example_host_is_strict_c PROPERTIES LABELS "api")
endif()

# Writes the fuzz targets' seed inputs (committed under fuzz/corpus/).
add_executable(fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/fuzz_seeds.cpp)
target_link_libraries(fuzz_seeds PRIVATE ovra_test_support)
