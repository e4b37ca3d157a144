# The fake device as a program, for running a host against the library on loopback.
add_executable(fake_device ${CMAKE_CURRENT_LIST_DIR}/fake_device_main.cpp)
target_link_libraries(fake_device PRIVATE ovra_test_support)
