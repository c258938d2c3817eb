# A Windows build made on Linux runs its programs under Wine: at build time (GoogleTest lists
# its tests) and under CTest, through one wrapper that every test of the tree shares.
set(MONTHCHART_WINDOWS_DLL_PATH "" CACHE STRING
    "Folders (;-separated) of the DLLs that the tree's programs load: Qt's and the compiler's")
set(MONTHCHART_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The Wine prefix the tests run in")
set(MONTHCHART_WINEPATH "")
foreach(dir IN LISTS MONTHCHART_WINDOWS_DLL_PATH)
    string(APPEND MONTHCHART_WINEPATH "Z:${dir};")
endforeach()
set(MONTHCHART_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${MONTHCHART_WINE_RUN} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                     WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MONTHCHART_WINE_RUN})
