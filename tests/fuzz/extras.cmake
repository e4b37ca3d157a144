# Every saved fuzz input (the seeds and the inputs of past findings) through its harness.
add_executable(test_fuzz_inputs ${CMAKE_CURRENT_LIST_DIR}/fuzz_inputs_test.cpp)
target_link_libraries(test_fuzz_inputs PRIVATE ovra_fuzz_harness GTest::gtest_main)
gtest_discover_tests(test_fuzz_inputs DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "fuzz" TIMEOUT 240)
