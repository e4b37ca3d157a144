# The database tests drive mock devices as well as the fake one.
target_link_libraries(test_dbapi PRIVATE GTest::gmock)
