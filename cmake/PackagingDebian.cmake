# The Debian package of extractor-cli (native tree): the program, its manual
# page, bash completion, and the documents Debian policy asks for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_NAME extractor-cli)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${EXTRACTOR_PACKAGE_CONTACT}")
# CPack makes the summary the first line and indents these lines below it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "restore backups made to disc or drive, from their index files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "extractor-cli reads a backup index file (.lxi, binary or XML), finds the
backup's ZIP archive or folder copy beside it, or one of its older versions,
and restores the backup's elements into chosen folders. It also lists,
locates, extracts and verifies backups, reads ZIP archives whose central
directory is damaged, and answers in JSON for scripts.")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Manual page and changelogs are installed compressed, as Debian policy wants.
set(pkgdocs "${CMAKE_BINARY_DIR}/packaging")
string(TIMESTAMP release_date "%a, %d %b %Y 00:00:00 +0000" UTC)
configure_file("${EXTRACTOR_PACKAGING_DIR}/linux/extractor-cli.1" "${pkgdocs}/extractor-cli.1" @ONLY)
configure_file("${EXTRACTOR_PACKAGING_DIR}/linux/changelog.in" "${pkgdocs}/changelog" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${pkgdocs}/CHANGELOG.md" COPYONLY)
set(compressed "")
foreach(doc extractor-cli.1 changelog CHANGELOG.md)
    add_custom_command(OUTPUT "${pkgdocs}/${doc}.gz"
        COMMAND gzip -9nf -k "${pkgdocs}/${doc}"
        DEPENDS "${pkgdocs}/${doc}")
    list(APPEND compressed "${pkgdocs}/${doc}.gz")
endforeach()
add_custom_target(extractor_cli_docs ALL DEPENDS ${compressed})

install(TARGETS extractor-cli RUNTIME DESTINATION bin)
install(FILES "${pkgdocs}/extractor-cli.1.gz" DESTINATION share/man/man1)
install(FILES "${EXTRACTOR_PACKAGING_DIR}/linux/extractor-cli.bash"
    DESTINATION share/bash-completion/completions RENAME extractor-cli)
install(FILES "${EXTRACTOR_PACKAGING_DIR}/linux/copyright" "${pkgdocs}/changelog.gz" "${pkgdocs}/CHANGELOG.md.gz"
    DESTINATION share/doc/extractor-cli)
