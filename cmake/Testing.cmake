# extractor_add_test(NAME <name> SOURCES <files...> [LIBRARIES <targets...>] [GUI] [HEAVY]
#                    [ALONE_ON_WINDOWS <gtest filters...>] [UNPRIVILEGED <gtest filters...>])
#
# One GoogleTest executable. Natively every case is its own CTest test. On Windows
# the executable runs under Wine as one CTest test: starting a Wine process costs
# seconds (more under emulation), so the cases share one process. Cases that may
# skip themselves there (ALONE_ON_WINDOWS) run as CTest tests of their own,
# <name>.<filter>, so that a skip shows as one: a program whose every case was
# skipped ends with status 77 (tests/support/TestMain.cpp).
#
# HEAVY: its cases write gigabytes or load the machine for long; they take the
# resource lock "heavy", so that no two heavy tests overlap however many jobs
# CTest runs (the killed restorations and the 4 GiB items take it too).
#
# UNPRIVILEGED (POSIX): cases whose outcome depends on the user (permissions do
# not stop root) run once more as <name>.unprivileged, in a user namespace when
# the run is root's (tests/support/unprivileged.sh), so that one run as root or
# as a user covers both.
include(GoogleTest)

cmake_path(ABSOLUTE_PATH CMAKE_SOURCE_DIR OUTPUT_VARIABLE _src NORMALIZE)
cmake_path(GET _src PARENT_PATH _parent)
set(EXTRACTOR_SHARED_DIR "${_parent}/shared" CACHE PATH "Folder with the shared test data (zip-corpus)")
set(EXTRACTOR_SKIPPED_EXIT_CODE 77)

function(extractor_add_test)
    cmake_parse_arguments(T "GUI;HEAVY" "NAME" "SOURCES;LIBRARIES;ALONE_ON_WINDOWS;UNPRIVILEGED" ${ARGN})
    set(heavy_properties "")
    if(T_HEAVY)
        set(heavy_properties RESOURCE_LOCK heavy)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES} extractor_test_support extractor_test_main GTest::gmock)
    if(WIN32)
        set(tests ${T_NAME})
        set(rest_filter "")
        if(T_ALONE_ON_WINDOWS)
            list(JOIN T_ALONE_ON_WINDOWS ":" alone)
            set(rest_filter "--gtest_filter=-${alone}")
        endif()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_color=no ${rest_filter})
        foreach(filter IN LISTS T_ALONE_ON_WINDOWS)
            add_test(NAME ${T_NAME}.${filter} COMMAND ${T_NAME} --gtest_color=no --gtest_filter=${filter})
            list(APPEND tests ${T_NAME}.${filter})
        endforeach()
        set_tests_properties(${tests} PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE ${EXTRACTOR_SKIPPED_EXIT_CODE}
            ${heavy_properties})
        if(T_GUI)
            set_tests_properties(${tests} PROPERTIES LABELS gui)
        endif()
    else()
        # NO_PRETTY_VALUES: a case is named by its name generator (or its index),
        # never by the bytes of its parameter.
        gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
            PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE ${EXTRACTOR_SKIPPED_EXIT_CODE} ${heavy_properties})
        if(T_UNPRIVILEGED)
            list(JOIN T_UNPRIVILEGED ":" unprivileged)
            add_test(NAME ${T_NAME}.unprivileged
                COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/unprivileged.sh
                    $<TARGET_FILE:${T_NAME}> --gtest_color=no --gtest_filter=${unprivileged})
            set_tests_properties(${T_NAME}.unprivileged PROPERTIES
                TIMEOUT 300 SKIP_RETURN_CODE ${EXTRACTOR_SKIPPED_EXIT_CODE} LABELS unprivileged)
        endif()
    endif()
endfunction()
