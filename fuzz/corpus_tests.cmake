# Every fuzz target run once over its kept corpus (our own files and every input that once
# crashed or hung it), without mutation. Built by clang in a build folder of its own, and only
# where clang is there.
option(CHUTEWISE_FUZZ_CORPUS_TESTS "Run the fuzz targets over their corpus in the test suite" ON)
find_program(CHUTEWISE_CLANG NAMES clang-14 clang)
find_program(CHUTEWISE_CLANGXX NAMES clang++-14 clang++)
if(CHUTEWISE_FUZZ_CORPUS_TESTS AND CHUTEWISE_CLANG AND CHUTEWISE_CLANGXX)
    include(ExternalProject)
    set(fuzz_build ${CMAKE_BINARY_DIR}/fuzz)
    set(fuzz_args -DCMAKE_C_COMPILER=${CHUTEWISE_CLANG} -DCMAKE_CXX_COMPILER=${CHUTEWISE_CLANGXX}
        -DCHUTEWISE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    if(CMAKE_CXX_COMPILER_LAUNCHER)
        list(APPEND fuzz_args -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
            -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
    ExternalProject_Add(fuzz_targets
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${fuzz_build}
        CMAKE_ARGS ${fuzz_args}
        BUILD_ALWAYS ON
        INSTALL_COMMAND "")
    foreach(target picture sound font text save replay)
        add_test(NAME fuzz_corpus_${target}
            COMMAND ${fuzz_build}/fuzz/${target}_fuzz -runs=0 -timeout=60 -rss_limit_mb=2048
                ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target})
        set_tests_properties(fuzz_corpus_${target} PROPERTIES
            LABELS fuzz TIMEOUT 600
            ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp;SDL_AUDIODRIVER=dummy")
    endforeach()
elseif(CHUTEWISE_FUZZ_CORPUS_TESTS)
    message(WARNING "No clang (tools/setup.sh installs it): the fuzz corpus tests are left out")
endif()
