# Helpers for winelib targets: resources compiled by wrc and linked as .res files.

# Files that resource scripts name and the build makes (pictures drawn at build time) live here;
# wrc finds them on its include path.
set(KORVI_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# add_korvi_generated_resource(<target> <file>): a file of KORVI_GENERATED_DIR made by a custom
# command of the calling folder, built by the new target <target>. Every resource script that
# names the file depends on it.
function(add_korvi_generated_resource target file)
    add_custom_target(${target} DEPENDS ${file})
    set_property(GLOBAL APPEND PROPERTY KORVI_GENERATED_RESOURCES ${file})
    set_property(GLOBAL APPEND PROPERTY KORVI_GENERATED_RESOURCE_TARGETS ${target})
endfunction()

# add_winelib_resources(<target> <file.rc>...): compiles each script with wrc and links the .res.
function(add_winelib_resources target)
    get_property(generated GLOBAL PROPERTY KORVI_GENERATED_RESOURCES)
    get_property(generated_targets GLOBAL PROPERTY KORVI_GENERATED_RESOURCE_TARGETS)
    foreach(rc IN LISTS ARGN)
        get_filename_component(rc_abs ${rc} ABSOLUTE)
        get_filename_component(rc_name ${rc} NAME_WE)
        get_filename_component(rc_dir ${rc_abs} DIRECTORY)
        set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}.res)
        # The files the script names in quotes (bitmaps, icons, pictures) are dependencies too;
        # the headers it includes are found by IMPLICIT_DEPENDS.
        set(rc_files)
        file(STRINGS ${rc_abs} rc_lines REGEX "\"[^\"]+\\.[A-Za-z0-9]+\"")
        foreach(line IN LISTS rc_lines)
            string(REGEX MATCHALL "\"[^\"]+\\.[A-Za-z0-9]+\"" quoted "${line}")
            foreach(name IN LISTS quoted)
                string(REPLACE "\"" "" name "${name}")
                string(REPLACE "\\\\" "/" name "${name}")
                if(EXISTS ${rc_dir}/${name} AND NOT IS_DIRECTORY ${rc_dir}/${name})
                    list(APPEND rc_files ${rc_dir}/${name})
                elseif(${KORVI_GENERATED_DIR}/${name} IN_LIST generated)
                    list(APPEND rc_files ${KORVI_GENERATED_DIR}/${name})
                    # Made in another folder: the target that makes it goes first.
                    list(FIND generated ${KORVI_GENERATED_DIR}/${name} index)
                    list(GET generated_targets ${index} maker)
                    add_dependencies(${target} ${maker})
                endif()
            endforeach()
        endforeach()
        add_custom_command(OUTPUT ${res}
            COMMAND ${CMAKE_RC_COMPILER} -I${rc_dir} -I${CMAKE_SOURCE_DIR} -I${KORVI_GENERATED_DIR} -o ${res} ${rc_abs}
            DEPENDS ${rc_abs} ${rc_files}
            IMPLICIT_DEPENDS C ${rc_abs}
            COMMENT "Compiling resources ${rc}"
            VERBATIM)
        target_sources(${target} PRIVATE ${res})
        set_source_files_properties(${res} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    endforeach()
endfunction()
