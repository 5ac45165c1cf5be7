# The version, from project(VERSION), for every program's --version: quorvane/version.hpp.
configure_file(${CMAKE_SOURCE_DIR}/cmake/version.hpp.in
               ${CMAKE_BINARY_DIR}/generated/quorvane/version.hpp @ONLY)
add_library(quorvane_version INTERFACE)
target_include_directories(quorvane_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
