# The fake device as a program, for running a host against the library on loopback.
add_executable(fake_device ${CMAKE_CURRENT_LIST_DIR}/fake_device_main.cpp)
target_link_libraries(fake_device PRIVATE ovra_test_support)

# The README's example: the example host drives the fake device program on loopback.
if(OVRA_BUILD_EXAMPLES)
  add_test(NAME example_host_drives_fake_device
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/example_host_check.sh
      $<TARGET_FILE:fake_device> $<TARGET_FILE:example_host> $<TARGET_FILE:OvraCommLib>)
  set_tests_properties(example_host_drives_fake_device PROPERTIES LABELS "api" TIMEOUT 120)
endif()
