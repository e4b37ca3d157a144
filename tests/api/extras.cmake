# The api tests use mock devices.
target_link_libraries(test_api PRIVATE GTest::gmock)
