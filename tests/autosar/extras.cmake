# arxmldump FILE: prints a loaded AUTOSAR database (test-only tool).
add_executable(arxmldump ${CMAKE_CURRENT_LIST_DIR}/tools/arxmldump.cpp)
target_link_libraries(arxmldump PRIVATE ovra_test_support)
