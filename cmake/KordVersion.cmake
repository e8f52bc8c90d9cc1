# The version every program prints with --version: the project's version, "+git", the number of
# commits in the history built and the short hash of the last one (1.0.0+git313.f6f9086), so that
# it grows with every commit and a package built later installs over one built earlier. It is
# worked out at every build, not only when CMake configures, and the source that holds it is
# rewritten only when it changes. KORD_VERSION, when set, is used as it is (the Debian package
# passes its changelog's version); a tree without git history is the project's version alone.
set(KORD_VERSION "" CACHE STRING "The version the programs print (empty: from the git history)")

# KORD_VERSION_SOURCE is the generated source; a target compiling it depends on kord_version_text.
set(KORD_VERSION_SOURCE ${CMAKE_BINARY_DIR}/generated/program_version_text.cpp)
add_custom_target(kord_version_text
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBASE=${PROJECT_VERSION}
            -DOVERRIDE=${KORD_VERSION} -DOUTPUT=${KORD_VERSION_SOURCE}
            -P ${CMAKE_CURRENT_LIST_DIR}/write_program_version.cmake
    BYPRODUCTS ${KORD_VERSION_SOURCE}
    VERBATIM)
