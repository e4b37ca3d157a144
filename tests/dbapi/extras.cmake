# The database tests drive mock devices as well as the fake one.
target_link_libraries(test_dbapi PRIVATE GTest::gmock)

# Allocation failures injected into the database functions. The program replaces the global
# operator new, so it stands alone rather than in test_dbapi.
add_executable(test_dbapi_allocation
  ${CMAKE_CURRENT_LIST_DIR}/allocation_failure/allocation_failure_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/allocation_failure/FailingAllocator.cpp)
target_link_libraries(test_dbapi_allocation PRIVATE ovra_test_support GTest::gtest_main)
gtest_discover_tests(test_dbapi_allocation DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "dbapi" TIMEOUT 120)
