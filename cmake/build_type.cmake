# A build configured without a type (plain cmake, as where CMake is older than the presets' 3.23:
# Debian 11, Ubuntu 22.04) is built as the default preset builds it: optimised with debugging
# information. Without a type CMake passes no optimisation at all, and so libc calls are not
# fortified either (cmake/hardening.cmake). Multi-configuration generators choose at build time.
get_property(quorel_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT quorel_multi_config AND NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING
        "Build type: Debug, Release, RelWithDebInfo or MinSizeRel" FORCE)
    message(STATUS "No build type given: building RelWithDebInfo")
endif()
