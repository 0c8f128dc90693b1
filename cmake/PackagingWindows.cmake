# The portable ZIP and the shell extension's installer (win32 tree).
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "Extractor-${PROJECT_VERSION}-windows")

# The read-me is for Windows users: CRLF line ends.
file(READ "${EXTRACTOR_PACKAGING_DIR}/windows/README.txt" readme)
string(CONFIGURE "${readme}" readme @ONLY)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE "${CMAKE_BINARY_DIR}/packaging/README.txt" "${readme}")

install(TARGETS Extractor extractor-cli RUNTIME DESTINATION .)
install(FILES "${PROJECT_SOURCE_DIR}/extractor/resources/languages/Deutsch.lng" DESTINATION languages)
install(FILES "${CMAKE_BINARY_DIR}/packaging/README.txt" "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION .)

find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
    message(STATUS "makensis not found (scripts/setup.sh installs it): the target ombrix_setup will fail")
endif()
set(EXTRACTOR_WIN64_OMBRIX "${PROJECT_SOURCE_DIR}/build/win64/shell_extension/Ombrix.dll"
    CACHE FILEPATH "The 64-bit Ombrix.dll that the installer carries (built by the win64 preset)")
set(ombrix_setup "${CMAKE_BINARY_DIR}/packaging/Ombrix-${PROJECT_VERSION}-setup.exe")
set(file_version "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
if(PROJECT_VERSION_PATCH)
    set(file_version "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
endif()
# The installer carries stripped copies, as the ZIP does.
find_program(MINGW64_STRIP NAMES x86_64-w64-mingw32-strip)
set(ombrix32 "${CMAKE_BINARY_DIR}/packaging/win32/Ombrix.dll")
set(ombrix64 "${CMAKE_BINARY_DIR}/packaging/win64/Ombrix.dll")
add_custom_command(OUTPUT "${ombrix32}" "${ombrix64}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/packaging/win32" "${CMAKE_BINARY_DIR}/packaging/win64"
    COMMAND "${CMAKE_STRIP}" -o "${ombrix32}" "$<TARGET_FILE:Ombrix>"
    COMMAND "${MINGW64_STRIP}" -o "${ombrix64}" "${EXTRACTOR_WIN64_OMBRIX}"
    DEPENDS Ombrix "${EXTRACTOR_WIN64_OMBRIX}"
    VERBATIM)
add_custom_command(OUTPUT "${ombrix_setup}"
    COMMAND "${MAKENSIS}" -V2 -NOCD
        "-DVERSION=${PROJECT_VERSION}" "-DFILE_VERSION=${file_version}"
        "-DDLL32=${ombrix32}" "-DDLL64=${ombrix64}"
        "-DLICENSE_FILE=${PROJECT_SOURCE_DIR}/LICENSE" "-DOUTFILE=${ombrix_setup}"
        "${EXTRACTOR_PACKAGING_DIR}/windows/Ombrix.nsi"
    DEPENDS "${ombrix32}" "${ombrix64}" "${EXTRACTOR_PACKAGING_DIR}/windows/Ombrix.nsi"
        "${PROJECT_SOURCE_DIR}/LICENSE"
    VERBATIM)
add_custom_target(ombrix_setup DEPENDS "${ombrix_setup}")
