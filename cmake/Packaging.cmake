# Install rules and CPack settings of the three packages; scripts/package.sh
# runs CPack in the tree that makes each:
#   win32:  Extractor-<version>-windows.zip (CPack ZIP) and, through the target
#           ombrix_setup, Ombrix-<version>-setup.exe (NSIS, our own script:
#           CPack's NSIS generator puts everything into one folder, while the
#           two DLLs go to two folders and two registry views)
#   native: extractor-cli_<version>_amd64.deb (CPack DEB)
# The win64 tree makes no package; its DLL goes into the installer.
# A sanitizer build is for tests only and is never packaged.
if(EXTRACTOR_SHELL_EXTENSION_ONLY OR EXTRACTOR_FUZZ OR EXTRACTOR_SANITIZE OR EXTRACTOR_TSAN)
    return()
endif()

set(EXTRACTOR_PACKAGE_CONTACT "The Extractor developers <extractor@example.org>")
set(EXTRACTOR_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
# Packages are made from builds that exist already: installing builds only what it installs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME "Extractor")
set(CPACK_PACKAGE_VENDOR "The Extractor developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Restores backups made to disc or drive, from their index files")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    include(PackagingWindows)
else()
    include(PackagingDebian)
endif()
include(CPack)
