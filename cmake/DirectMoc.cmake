# folvex_direct_moc(TARGET): runs moc on each source of TARGET that includes
# "<its own name>.moc", into TARGET's own folder of the build.
#
# The test programs and benchmarks each declare their classes in their one
# source file and include its meta-object code at its end. CMake's automatic
# moc step costs about half a second per program (a CMake process that scans
# every source and header); moc on the one file takes a few milliseconds.
# Targets that use it set AUTOMOC off.
function(folvex_direct_moc target)
    set(mocDir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE)
        get_filename_component(base ${source} NAME_WE)
        if(NOT path MATCHES "\\.cpp$" OR NOT EXISTS ${path})
            continue()
        endif()
        file(STRINGS ${path} mocInclude REGEX "^#include \"${base}\\.moc\"")
        if(NOT mocInclude)
            continue()
        endif()
        set(out ${mocDir}/${base}.moc)
        add_custom_command(OUTPUT ${out}
            COMMAND Qt5::moc ${path} -o ${out}
            DEPENDS ${path} Qt5::moc
            COMMENT "moc ${base}.cpp"
            VERBATIM)
        set_source_files_properties(${out} PROPERTIES HEADER_FILE_ONLY ON GENERATED ON)
        target_sources(${target} PRIVATE ${out})
    endforeach()
    target_include_directories(${target} PRIVATE ${mocDir})
endfunction()
