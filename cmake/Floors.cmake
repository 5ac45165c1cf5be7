# The floors of the program: one static library per folder of src/. A floor sees only the
# headers of the floors it names, because each folder is published under an include root of
# its own: an include that runs up a floor finds no file and the build stops.
set(QUORVANE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

function(quorvane_floor name)
    cmake_parse_arguments(FLOOR "" "" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
    set(root ${QUORVANE_INCLUDE_ROOTS}/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
    foreach(excluded IN LISTS FLOOR_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${name}/${excluded})
    endforeach()
    if(sources)
        add_library(quorvane_${name} STATIC ${sources})
        target_include_directories(quorvane_${name} PUBLIC ${root})
        target_link_libraries(quorvane_${name} PUBLIC ${FLOOR_PUBLIC} PRIVATE ${FLOOR_PRIVATE})
    else()
        add_library(quorvane_${name} INTERFACE)
        target_include_directories(quorvane_${name} INTERFACE ${root})
        target_link_libraries(quorvane_${name} INTERFACE ${FLOOR_PUBLIC})
    endif()
endfunction()
