# A target that packs files into a ZIP archive made the same, byte for byte, by every build of
# one commit (cmake/make_zip.cmake says how).
#   quorel_add_zip(TARGET ZIP FILE...)   the files' own targets or outputs are its dependencies
function(quorel_add_zip target zip)
    get_filename_component(name ${zip} NAME)
    add_custom_command(
        OUTPUT ${zip}
        COMMAND ${CMAKE_COMMAND} -DZIP=${zip} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                "-DFILES=${ARGN}" -P ${PROJECT_SOURCE_DIR}/cmake/make_zip.cmake
        DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/make_zip.cmake
        COMMENT "Packing ${name}"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${zip})
endfunction()
