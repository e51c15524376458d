# pesavia_library(NAME FOLDER SOURCES ... [LINKS ...] [PRIVATE_LINKS ...])
# One library of src/: a static target built from the sources listed (no glob: a file is part of the build
# because it is named here), linking the libraries below it. Its public include directory is a folder of its
# own in the build tree in which only FOLDER appears, as a link to the sources: "store/ini.h" then names a
# header for the targets that link pesavia_store and for no other, so an include that runs back up a layer
# fails to compile. scripts/check_layers.py says the same of each include line, with the layers' order.
function(pesavia_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LINKS;PRIVATE_LINKS")
    add_library(${name} STATIC ${arg_SOURCES})
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC pesavia_options ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
endfunction()
