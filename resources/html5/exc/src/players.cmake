# The exercise players: one ZIP archive per template, made at build time from
# the template's page and the shared scripts (and style sheet), every entry at
# the archive root, and compiled into the program as
# ":/html5/exc/resources/web/html5/exc/tmplN.zip". The pages differ only in
# their configuration file, template number and style sheet: each is made from
# common/player_page.html.in (the two quizzes' from common/quiz_page.html.in)
# unless the template's folder brings its own, with whatever else that folder
# holds.
set(_players_src ${CMAKE_CURRENT_SOURCE_DIR}/html5/exc/src)
set(_players_out ${CMAKE_CURRENT_BINARY_DIR}/html5players)
file(MAKE_DIRECTORY ${_players_out})
set(_players_templates 2 7 8 10 11 12 13 14 15 17 19 20 21 22 23 24)
set(_players_zips)
# Shared files of common/ that a template's page uses beyond the usual ones.
set(_players_shared_2 exc_stage.js)
set(_players_shared_7 exc_stage.js)
set(_players_shared_11 exc_stage.js)
set(_players_shared_24 exc_stage.js)
set(_players_shared_8 exc_stage.js exc_stage.css)
set(_players_shared_10 exc_stage.js exc_stage.css)
set(_players_shared_19 exc_stage.js exc_stage.css)
set(_players_shared_12 exc_stage.js exc_stage.css)
set(_players_shared_13 exc_stage.js exc_stage.css)
set(_players_shared_14 exc_stage.js exc_stage.css)
set(_players_shared_15 exc_stage.js exc_stage.css)
set(_players_shared_20 exc_stage.js exc_stage.css)
set(_players_shared_23 exc_stage.js)
set(_players_shared_17 exc_stage.js exc_stage.css)
set(_players_shared_22 exc_stage.js)
set(_players_shared_21 exc_stage.js)
set(_players_qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
foreach(n ${_players_templates})
    set(_name tmpl${n})
    set(_stage ${_players_out}/stage/${_name})
    set(_zip ${_players_out}/${_name}.zip)
    # Templates 20 to 23 bring only the page and the shared scripts.
    set(_entries ${_name}.html exc_markup.js exc_player.js exc_layout.js)
    set(PLAYER_STYLE "")
    if(n LESS 20 OR n EQUAL 24)
        list(APPEND _entries exc_player.css)
        set(PLAYER_STYLE "<link rel=\"stylesheet\" href=\"exc_player.css\">\n")
    endif()
    if(n EQUAL 8)
        set(PLAYER_CONFIG sample.xml)
    elseif(n GREATER_EQUAL 21 AND n LESS_EQUAL 23)
        set(PLAYER_CONFIG ${_name}_config.xml)
    else()
        set(PLAYER_CONFIG ${_name}_sample.xml)
    endif()
    # A template's own folder may bring further files (its script, pictures
    # and sounds): they go into its archive beside the shared ones.
    if(IS_DIRECTORY ${_players_src}/${_name})
        file(GLOB _own RELATIVE ${_players_src}/${_name} CONFIGURE_DEPENDS ${_players_src}/${_name}/*)
        list(SORT _own)
        foreach(entry ${_own})
            if(NOT entry IN_LIST _entries)
                list(APPEND _entries ${entry})
            endif()
        endforeach()
    endif()
    # The two quizzes share one script, its style sheet, pictures and sounds.
    if(n EQUAL 11 OR n EQUAL 24)
        file(GLOB _quiz RELATIVE ${_players_src}/common/quiz CONFIGURE_DEPENDS ${_players_src}/common/quiz/*)
        list(SORT _quiz)
        list(APPEND _entries exc_quiz.js exc_quiz.css ${_quiz})
    endif()
    set(PLAYER_TEMPLATE ${n})
    list(APPEND _entries ${_players_shared_${n}})
    set(_page ${_players_out}/pages/${_name}.html)
    if(n EQUAL 11 OR n EQUAL 24)
        configure_file(${_players_src}/common/quiz_page.html.in ${_page} @ONLY)
    else()
        configure_file(${_players_src}/common/player_page.html.in ${_page} @ONLY)
    endif()
    set(_inputs)
    set(_copies)
    foreach(entry ${_entries})
        if(EXISTS ${_players_src}/${_name}/${entry})
            set(_from ${_players_src}/${_name}/${entry})
        elseif(entry STREQUAL "${_name}.html")
            set(_from ${_page})
        elseif(EXISTS ${_players_src}/common/quiz/${entry})
            set(_from ${_players_src}/common/quiz/${entry})
        else()
            set(_from ${_players_src}/common/${entry})
        endif()
        list(APPEND _inputs ${_from})
        list(APPEND _copies COMMAND ${CMAKE_COMMAND} -E copy ${_from} ${_stage}/${entry})
    endforeach()
    add_custom_command(OUTPUT ${_zip}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${_stage} ${_zip}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}
        ${_copies}
        COMMAND ${CMAKE_COMMAND} -E chdir ${_stage}
                ${CMAKE_COMMAND} -E tar cf ${_zip} --format=zip ${_entries}
        WORKING_DIRECTORY ${_players_out}
        DEPENDS ${_inputs} ${_players_src}/players.cmake
        COMMENT "Exercise player ${_name}.zip"
        VERBATIM)
    list(APPEND _players_zips ${_zip})
    string(APPEND _players_qrc
           "  <file alias=\"html5/exc/resources/web/html5/exc/${_name}.zip\">${_zip}</file>\n")
endforeach()
string(APPEND _players_qrc "</qresource>\n</RCC>\n")
set(_players_qrc_file ${_players_out}/html5players.qrc)
file(CONFIGURE OUTPUT ${_players_qrc_file} CONTENT "${_players_qrc}")
# rcc runs after the archives exist (AUTORCC would read the list too early).
set(_players_cpp ${_players_out}/qrc_html5players.cpp)
add_custom_command(OUTPUT ${_players_cpp}
    COMMAND Qt5::rcc --name html5players --no-compress -o ${_players_cpp} ${_players_qrc_file}
    DEPENDS ${_players_zips} ${_players_qrc_file}
    COMMENT "Exercise players into the program's resources"
    VERBATIM)
# The rule lives in this folder: a target here carries it, the library waits for it.
add_custom_target(folvexplayers DEPENDS ${_players_cpp})
add_dependencies(folvexcore folvexplayers)
target_sources(folvexcore PRIVATE ${_players_cpp})
set_source_files_properties(${_players_cpp} PROPERTIES
    GENERATED ON SKIP_AUTOGEN ON SKIP_UNITY_BUILD_INCLUSION ON)
