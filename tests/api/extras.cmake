# The api tests use mock devices.
target_link_libraries(test_api PRIVATE GTest::gmock)

# The binary interface as a C host meets it: the header compiled as C, every exported name
# resolved from the built library with dlopen.
add_executable(test_api_abi_c ${CMAKE_CURRENT_LIST_DIR}/abi_c_test.c)
target_include_directories(test_api_abi_c PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(test_api_abi_c PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(test_api_abi_c OvraCommLib)
add_test(NAME api_abi_c
  COMMAND test_api_abi_c $<TARGET_FILE:OvraCommLib> ${CMAKE_CURRENT_LIST_DIR}/exported_symbols.txt)

# The library exports exactly the expected list: no internals.
add_test(NAME api_exported_symbols
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:OvraCommLib>
    -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/exported_symbols.txt -P ${CMAKE_CURRENT_LIST_DIR}/check_exports.cmake)
set_tests_properties(api_abi_c api_exported_symbols PROPERTIES LABELS "api")
