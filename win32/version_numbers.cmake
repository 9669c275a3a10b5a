# The program's version as the four numbers Windows records (1.01 is 1.1.0.0), joined by
# SEPARATOR, each written in decimal: windres reads a number with a leading 0 as octal, warns of
# "08" and "09", and would record "010" as 8.
function(quorel_version_numbers version separator out)
    string(REPLACE "." ";" parts "${version}")
    list(LENGTH parts count)
    while(count LESS 4)
        list(APPEND parts 0)
        math(EXPR count "${count} + 1")
    endwhile()
    set(numbers)
    foreach(part IN LISTS parts)
        math(EXPR number "${part}")
        list(APPEND numbers ${number})
    endforeach()
    list(JOIN numbers "${separator}" joined)
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# Writes the resource script (version record and icon) for VERSION to OUT.
function(quorel_resource_script version out)
    quorel_version_numbers(${version} "," QUOREL_VERSION_NUMBERS)
    set(QUOREL_VERSION_TEXT ${version})
    configure_file(${PROJECT_SOURCE_DIR}/resources/quorel.rc.in ${out} @ONLY)
endfunction()
