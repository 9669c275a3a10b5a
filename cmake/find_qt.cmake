# Finds the Qt the face is built with and gives QUOREL_QT (the targets' prefix: Qt6 or Qt5) and
# QUOREL_QT_VERSION_MAJOR.
#
# Qt 6 (6.4 and later) for the developers' everyday build; Qt 5 (5.12 and later) for the packages
# that must install on the older systems labs run (the qt5 preset, tools/release.sh). Left to
# choose, the build takes Qt 6 where a recent enough one is found and Qt 5 otherwise, so that a
# system with an older Qt 6 beside its Qt 5 (Ubuntu 22.04 has 6.2) still builds.
set(QUOREL_QT_MAJOR "" CACHE STRING "The Qt to build the face with: 6, 5, or empty for 6 where found")
set(quorel_qt_lowest_6 6.4)
set(quorel_qt_lowest_5 5.12)

if(QUOREL_QT_MAJOR)
    find_package(Qt${QUOREL_QT_MAJOR} ${quorel_qt_lowest_${QUOREL_QT_MAJOR}} REQUIRED
                 COMPONENTS Widgets)
    set(QUOREL_QT_VERSION_MAJOR ${QUOREL_QT_MAJOR})
else()
    find_package(Qt6 ${quorel_qt_lowest_6} QUIET COMPONENTS Widgets)
    if(Qt6_FOUND)
        set(QUOREL_QT_VERSION_MAJOR 6)
    else()
        find_package(Qt5 ${quorel_qt_lowest_5} QUIET COMPONENTS Widgets)
        if(NOT Qt5_FOUND)
            message(FATAL_ERROR
                    "The Qt face needs Qt ${quorel_qt_lowest_6} or later, or Qt ${quorel_qt_lowest_5} "
                    "or later, with its Widgets module (Debian: qt6-base-dev or qtbase5-dev); "
                    "set QUOREL_QT_MAJOR to 6 or 5 to see why one was not taken")
        endif()
        set(QUOREL_QT_VERSION_MAJOR 5)
    endif()
endif()
set(QUOREL_QT Qt${QUOREL_QT_VERSION_MAJOR})
message(STATUS "The Qt face is built with Qt ${${QUOREL_QT}_VERSION}")
