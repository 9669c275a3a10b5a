# The two header-only libraries the core reads and writes numbers with, the same on every
# platform: fast_float (decimal text to double, correctly rounded) and {fmt} (double to text).
# Gives the target quorel_number_libs.
#
# A cross compiler (mingw-w64, Emscripten) must never see the build machine's /usr/include: the C
# library headers there would shadow its own. So the two libraries' folders are copied into a
# folder of the build tree that holds nothing else, and that folder is the include path.
if(TARGET quorel_number_libs)
    return()
endif()

#
# fast_float is the copy in third_party/ (Debian 11, on which the packages are built, has none);
# {fmt} is the system's.
set(QUOREL_NUMBER_LIBS_SOURCE /usr/include CACHE PATH "Folder holding fmt/ (Debian: libfmt-dev)")
if(NOT EXISTS ${QUOREL_NUMBER_LIBS_SOURCE}/fmt/format.h)
    message(FATAL_ERROR "Writing numbers needs {fmt} in ${QUOREL_NUMBER_LIBS_SOURCE} "
                        "(Debian: libfmt-dev)")
endif()
# Numbers are written with a format compiled in (FMT_COMPILE); the oldest {fmt} built with is
# Debian 11's 7.1. Ubuntu 20.04's is 6.1.
# {fmt} 11 and later define the version in base.h, earlier ones in core.h.
set(quorel_fmt_version_header ${QUOREL_NUMBER_LIBS_SOURCE}/fmt/base.h)
if(NOT EXISTS ${quorel_fmt_version_header})
    set(quorel_fmt_version_header ${QUOREL_NUMBER_LIBS_SOURCE}/fmt/core.h)
endif()
file(STRINGS ${quorel_fmt_version_header} quorel_fmt_version REGEX "^#define FMT_VERSION [0-9]+$")
string(REGEX REPLACE "^#define FMT_VERSION " "" quorel_fmt_version "${quorel_fmt_version}")
if(NOT quorel_fmt_version MATCHES "^[0-9]+$" OR quorel_fmt_version LESS 70100)
    set(quorel_fmt_found "no version")
    if(quorel_fmt_version MATCHES "^[0-9]+$")
        math(EXPR quorel_fmt_major "${quorel_fmt_version} / 10000")
        math(EXPR quorel_fmt_minor "${quorel_fmt_version} / 100 % 100")
        set(quorel_fmt_found "${quorel_fmt_major}.${quorel_fmt_minor}")
    endif()
    message(FATAL_ERROR "Writing numbers needs {fmt} 7.1 or later; ${QUOREL_NUMBER_LIBS_SOURCE} "
                        "has ${quorel_fmt_found}. Give a newer copy's include folder (the one "
                        "holding fmt/) as -DQUOREL_NUMBER_LIBS_SOURCE=...")
endif()

set(quorel_number_libs_include ${PROJECT_BINARY_DIR}/number-libs/include)
file(COPY ${PROJECT_SOURCE_DIR}/third_party/fast_float/include/fast_float
          ${QUOREL_NUMBER_LIBS_SOURCE}/fmt
     DESTINATION ${quorel_number_libs_include})

add_library(quorel_number_libs INTERFACE)
target_include_directories(quorel_number_libs SYSTEM INTERFACE ${quorel_number_libs_include})
# Numbers are written the same whatever the process's locale: with a fixed separator for the
# locale-aware formats (which Quorel does not use), {fmt} never reaches for std::locale, and the
# WebAssembly module carries none of the C++ locale machinery.
target_compile_definitions(quorel_number_libs INTERFACE FMT_HEADER_ONLY
                           "FMT_STATIC_THOUSANDS_SEPARATOR=','")
