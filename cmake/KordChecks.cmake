# The build's checking options. A plain configure builds what ships: warnings shown but not fatal,
# NDEBUG in optimised builds, no sanitizers. ./test.sh turns the checks on (README, "Checks").
#   KORD_WERROR      every warning of our own code stops the build
#   KORD_ASSERTIONS  assert() runs in optimised builds too (NDEBUG is not defined), and libstdc++
#                    checks indexes and preconditions of its containers
#   KORD_SANITIZE    AddressSanitizer and UndefinedBehaviorSanitizer in every target; a report ends
#                    the program with an error
#   KORD_FUZZ        the libFuzzer targets of fuzz/ and the replay of their seeds and crashes as
#                    tests; needs clang and turns KORD_SANITIZE on. The coverage that steers the
#                    fuzzer costs every test time, so only fuzz/run.sh adds it, in its own folder.
option(KORD_WERROR "Treat warnings of our own code as errors" OFF)
option(KORD_ASSERTIONS "Keep assert() in optimised builds" OFF)
option(KORD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KORD_FUZZ "Build the libFuzzer targets and replay their corpora (needs clang)" OFF)

# Flags of the compilers, not of the assembler that embeds the tables.
set(kord_compiled "$<COMPILE_LANGUAGE:C,CXX>")
add_compile_options(-Wall -Wextra -Wpedantic)
if(KORD_WERROR)
    add_compile_options(-Werror)
endif()
# GCC 12 at -O3 warns of overlapping copies inside libstdc++'s char_traits wherever it inlines the
# concatenation of a literal and a temporary string ("-" + std::to_string(n)): a known false
# positive of that compiler's -Wrestrict (the copy goes into a string grown for it), found at
# nineteen ordinary places. Only GCC 12 loses the warning; other compilers keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()

# Debug information is written compressed, in the objects and in what is linked from them: the
# line tables of about forty executables per build folder otherwise take gigabytes, and a build
# that runs out of disk fails for no fault of the code. The Debian package turns it off: its
# tools (dwz, dh_strip) rework the debug information and compress it themselves.
option(KORD_COMPRESS_DEBUG "Write the debug information compressed" ON)
if(KORD_COMPRESS_DEBUG)
    add_compile_options("$<${kord_compiled}:-gz>")
    add_link_options(-gz)
endif()

if(KORD_ASSERTIONS)
    foreach(language C CXX ASM)
        foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
            string(REGEX REPLACE "(^| )-DNDEBUG( |$)" " " CMAKE_${language}_FLAGS_${config}
                                 "${CMAKE_${language}_FLAGS_${config}}")
        endforeach()
    endforeach()
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(KORD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KORD_FUZZ needs clang: configure with CXX=clang++-14 CC=clang-14")
    endif()
    set(KORD_SANITIZE ON)
endif()

if(KORD_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options("$<${kord_compiled}:${sanitizers}>")
    add_link_options(-fsanitize=address,undefined)
    # Every executable links the sanitizers' options of the project (sanitizer_options.cpp) as an
    # object of its own: from an archive, the runtime's weak defaults would win.
    add_library(kord_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp)
    link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:kord_sanitizer_options>")
endif()

if(KORD_BUILD_TESTS OR KORD_FUZZ)
    enable_testing()
endif()

# The layout of every C++ file of the tree, checked by the clang-format that formatted it.
if(KORD_BUILD_TESTS)
    find_program(KORD_CLANG_FORMAT NAMES clang-format-14 clang-format)
    if(KORD_CLANG_FORMAT)
        add_test(NAME SourceFormat COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_format.sh
                                           ${KORD_CLANG_FORMAT})
    else()
        message(STATUS "clang-format not found: the SourceFormat test is left out")
    endif()
endif()
