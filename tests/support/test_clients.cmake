# The tests' clients of Kandrel's servers, each a library of its own so that a program links only
# the layers it tests. Included from tests/ once GoogleTest is found (the clients report their
# failures to the running test).
set(support_dir ${CMAKE_CURRENT_LIST_DIR})

# A peer of the line services (plugin, tool and display feeds).
add_library(kandrel_test_line_client STATIC ${support_dir}/line_client.cpp)
target_include_directories(kandrel_test_line_client PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(kandrel_test_line_client PUBLIC kandrel_asio PRIVATE GTest::gtest kandrel_warnings)

# A device of the cockpit: its web requests, pairing and live socket.
if(TARGET kandrel_cockpit)
  add_library(kandrel_test_cockpit_client STATIC ${support_dir}/cockpit_client.cpp)
  target_include_directories(kandrel_test_cockpit_client PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(kandrel_test_cockpit_client
    PUBLIC kandrel_cockpit nlohmann_json::nlohmann_json PRIVATE kandrel_warnings)
endif()
