# Builds winelib programs: Wine's compiler drivers over the host's gcc, glibc and libstdc++.
set(CMAKE_SYSTEM_NAME Linux)
set(WINE_TOOLS_DIR /usr/lib/wine CACHE PATH "Folder of winegcc, wineg++, wrc and wine64")

set(CMAKE_C_COMPILER ${WINE_TOOLS_DIR}/winegcc)
set(CMAKE_CXX_COMPILER ${WINE_TOOLS_DIR}/wineg++)
set(CMAKE_RC_COMPILER ${WINE_TOOLS_DIR}/wrc)

# -mcygwin: link glibc and libstdc++ instead of Wine's msvcrt.
# -fno-short-wchar: libstdc++ and libexiv2 use 4-byte wchar_t; WCHAR then becomes char16_t.
set(CMAKE_C_FLAGS_INIT "-mcygwin -fno-short-wchar -UWINE_UNICODE_NATIVE")
set(CMAKE_CXX_FLAGS_INIT "-mcygwin -fno-short-wchar -UWINE_UNICODE_NATIVE")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mcygwin")

set(CMAKE_EXECUTABLE_SUFFIX ".exe.so")
set(CMAKE_EXECUTABLE_SUFFIX_C ".exe.so")
set(CMAKE_EXECUTABLE_SUFFIX_CXX ".exe.so")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)

# winegcc does not tell CMake the multiarch folder, so native libraries (libxml2, ...) would be
# found only through pkg-config hints. Ask the host compiler.
execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE KORVI_MULTIARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(KORVI_MULTIARCH)
    set(CMAKE_LIBRARY_ARCHITECTURE ${KORVI_MULTIARCH})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
