# fibexdump FILE: prints a loaded FIBEX database (test-only tool).
add_executable(fibexdump ${CMAKE_CURRENT_LIST_DIR}/tools/fibexdump.cpp)
target_link_libraries(fibexdump PRIVATE ovra_test_support)
