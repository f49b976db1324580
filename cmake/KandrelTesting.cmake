# kandrel_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [LOCKS <resources...>]
#                  [ISOLATED])
# Builds one GoogleTest executable and registers every test in it with ctest. LABELS say what its
# tests need beyond the build (docs/testing.md, "Labels"); without them a test needs nothing and
# is a `unit` test. LOCKS names resources its tests must not share with other tests at the same time
# (ctest RESOURCE_LOCK). ISOLATED runs each of its tests in namespaces of its own
# (kandrel_run_tests_through).
include(GoogleTest)
if(KANDREL_GTEST_SOURCE_DIR)
  # Cross builds compile GoogleTest from source (Debian's /usr/src/googletest) for the target.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KANDREL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# kandrel_run_tests_through(<target> [<launcher>])
# ctest starts the test program <target> (also to list its tests) through <launcher>, by default
# tests/run_isolated.sh: for tests that look for the simulator's process by name or listen on
# Kandrel's fixed ports, so that they neither see nor touch anything else on the machine.
set(KANDREL_RUN_ISOLATED ${PROJECT_SOURCE_DIR}/tests/run_isolated.sh)
function(kandrel_run_tests_through target)
  set(launcher ${KANDREL_RUN_ISOLATED})
  if(ARGC GREATER 1)
    set(launcher ${ARGV1})
  endif()
  # Before CMake 3.29 the emulator is the one launcher both add_test and gtest_discover_tests put
  # before a program; it is used whether or not the build crosses.
  if(CMAKE_VERSION VERSION_LESS 3.29)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${launcher})
  else()
    set_target_properties(${target} PROPERTIES TEST_LAUNCHER ${launcher})
  endif()
endfunction()

function(kandrel_add_test name)
  cmake_parse_arguments(ARG "ISOLATED" "" "SOURCES;LIBS;LABELS;LOCKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kandrel_test_support GTest::gtest GTest::gmock GTest::gtest_main kandrel_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    # The host build runs cross-built test programs itself (tests/wine); it reads this list.
    set_property(GLOBAL APPEND PROPERTY KANDREL_CROSS_TEST_PROGRAMS ${name})
    return()
  endif()
  if(ARG_ISOLATED)
    kandrel_run_tests_through(${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  # Labels and locks are set after discovery: discovery splits a list-valued property into pieces.
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  set(label_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  set(properties "LABELS \"${labels}\"")
  if(ARG_LOCKS)
    string(APPEND properties " RESOURCE_LOCK \"${ARG_LOCKS}\"")
  endif()
  file(WRITE ${label_script}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ${properties})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
endfunction()

# kandrel_add_network_device_test(<name> <test program> <gtest filter> <labels>)
# Runs the filtered tests of a program with a device on the network: 192.0.2.2 on the loopback
# interface of a network namespace of the test's own (a user namespace makes it root there), named
# to the tests by KANDREL_TEST_NETWORK_DEVICE (tests/network_device_address.h). Linux only.
function(kandrel_add_network_device_test name program filter labels)
  if(WIN32 OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  add_test(NAME ${name}
    COMMAND unshare --map-root-user --net sh -c
      "ip link set lo up && ip addr add 192.0.2.2/32 dev lo && exec \"$@\"" sh
      $<TARGET_FILE:${program}> --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}" ENVIRONMENT KANDREL_TEST_NETWORK_DEVICE=192.0.2.2)
endfunction()

# kandrel_add_two_networks_test(<name> <test program> <gtest filter> <labels>)
# Runs the filtered tests of a program on a PC with a VPN client (tests/two_networks.sh: the route
# to the internet on "vpn0", 10.8.0.2; the home network on "home0", 192.168.1.20), told to the
# tests by KANDREL_TEST_TWO_NETWORKS. Linux only.
function(kandrel_add_two_networks_test name program filter labels)
  if(WIN32 OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/two_networks.sh $<TARGET_FILE:${program}>
            --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}" ENVIRONMENT KANDREL_TEST_TWO_NETWORKS=1)
endfunction()
