# Helpers for winelib targets: resources compiled by wrc and linked as .res files.

# add_winelib_resources(<target> <file.rc>...): compiles each script with wrc and links the .res.
function(add_winelib_resources target)
    foreach(rc IN LISTS ARGN)
        get_filename_component(rc_abs ${rc} ABSOLUTE)
        get_filename_component(rc_name ${rc} NAME_WE)
        get_filename_component(rc_dir ${rc_abs} DIRECTORY)
        set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}.res)
        add_custom_command(OUTPUT ${res}
            COMMAND ${CMAKE_RC_COMPILER} -I${rc_dir} -I${CMAKE_SOURCE_DIR} -o ${res} ${rc_abs}
            DEPENDS ${rc_abs}
            IMPLICIT_DEPENDS C ${rc_abs}
            COMMENT "Compiling resources ${rc}"
            VERBATIM)
        target_sources(${target} PRIVATE ${res})
        set_source_files_properties(${res} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    endforeach()
endfunction()
