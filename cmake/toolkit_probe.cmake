# The layers under the faces know no toolkit. For a layer, a test builds SOURCE (a file that
# includes a Qt header) with everything LIBRARY brings along (include paths, linked libraries):
# it must fail for want of that header. The test is called LAYER_cannot_reach_qt.
#   quorel_add_toolkit_probe(LAYER LIBRARY SOURCE)
function(quorel_add_toolkit_probe layer library source)
    add_library(${layer}_qt_probe OBJECT EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${layer}_qt_probe PRIVATE ${library})
    add_test(NAME ${layer}_cannot_reach_qt
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${layer}_qt_probe)
    set_tests_properties(${layer}_cannot_reach_qt PROPERTIES
        PASS_REGULAR_EXPRESSION
        "QString: No such file|'QString' file not found|Cannot open include file: 'QString'")
endfunction()
