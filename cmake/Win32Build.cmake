# The native Windows build, cross-compiled with cmake/mingw-w64.cmake: the same descriptions, rules,
# pictures and shell as the Linux build, with toolkit/win32 in place of Qt and ALSA.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a) # static libraries only, so that no DLL beside the system's is needed
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)

include(cmake/EmbedFiles.cmake)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# Hardened like the Linux package: a canary on every frame that holds an array or takes an address
# (libssp, linked in statically). The same sources give the same executable wherever and whenever they
# are built: no source path in it, and no link time in its header, so that its checksum is stable too.
add_compile_options(-fstack-protector-strong -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
  -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_link_options(-fstack-protector-strong -Wl,--no-insert-timestamp)
# Built for size: the executable is downloaded and started as it is, and nothing in it is hot enough to
# gain from -O3. Every function and datum has a section of its own, so that the link drops the data
# nobody reads and the code nobody calls, of the program's own as of the static libraries (which
# tools/lib/win32-deps.sh builds the same way). The linker keeps every function that has unwind data,
# though: what the program does not use is best left out of the build, not to the link.
string(REGEX REPLACE "-O[0-9s]" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REGEX REPLACE "-O[0-9s]" "-Os" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

qv_embed_files(quorvane_artwork NAMESPACE assets
  FILES assets/background.jpg assets/button.png assets/quorvane.ico)
file(GLOB QV_FORMS_SOURCES CONFIGURE_DEPENDS forms/*.cpp)
add_library(quorvane_forms STATIC ${QV_FORMS_SOURCES})
target_include_directories(quorvane_forms PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quorvane_forms PUBLIC quorvane_artwork)

file(GLOB QV_TOOLKIT_SOURCES CONFIGURE_DEPENDS toolkit/*.cpp)
# The system plays a sound asynchronously by itself: no ALSA, and no thread of the program's to feed it.
list(FILTER QV_TOOLKIT_SOURCES EXCLUDE REGEX "/(alsa_[^/]*|async_sound)\\.cpp$")
add_library(quorvane_toolkit STATIC ${QV_TOOLKIT_SOURCES})
target_link_libraries(quorvane_toolkit PUBLIC quorvane_forms JPEG::JPEG PNG::PNG ZLIB::ZLIB)

file(GLOB QV_WIN32_SOURCES CONFIGURE_DEPENDS toolkit/win32/*.cpp)
list(FILTER QV_WIN32_SOURCES EXCLUDE REGEX "/(entry|terminate)\\.cpp$")
add_library(quorvane_win32 STATIC ${QV_WIN32_SOURCES})
target_link_libraries(quorvane_win32 PUBLIC quorvane_toolkit user32 gdi32 winmm oleacc ole32 oleaut32 uuid)
# Objects, not an archive: the terminate handler must be in the link before the C++ runtime's own.
add_library(quorvane_win32_entry OBJECT toolkit/win32/entry.cpp toolkit/win32/terminate.cpp)
target_include_directories(quorvane_win32_entry PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

add_library(quorvane_app STATIC app/shell.cpp)
target_link_libraries(quorvane_app PUBLIC quorvane_win32)

# The icon and version resources, compiled for Chinese (PRC).
set(QV_RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/quorvane_res.o)
add_custom_command(OUTPUT ${QV_RESOURCES}
  COMMAND ${CMAKE_RC_COMPILER} -l 0x0804 -I ${CMAKE_CURRENT_SOURCE_DIR}/assets -O coff
          -i ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/win32/quorvane.rc -o ${QV_RESOURCES}
  DEPENDS toolkit/win32/quorvane.rc assets/quorvane.ico
  VERBATIM)

add_executable(quorvane WIN32 app/main.cpp $<TARGET_OBJECTS:quorvane_win32_entry> ${QV_RESOURCES})
target_link_libraries(quorvane PRIVATE quorvane_app)
target_link_options(quorvane PRIVATE -municode -mwindows $<$<CONFIG:Release>:-s>)

# Checks run inside a Windows process (under Wine on Linux): a console program of its own.
file(GLOB QV_WIN32_TEST_SOURCES CONFIGURE_DEPENDS tests/win32/inprocess/*.cpp)
if(QV_WIN32_TEST_SOURCES)
  qv_embed_files(quorvane_win32_test_pictures NAMESPACE fixtures
    FILES tests/win32/fixtures/huffman-17x9.jpg tests/win32/fixtures/arithmetic-17x9.jpg)
  add_executable(quorvane_win32_tests ${QV_WIN32_TEST_SOURCES})
  target_link_libraries(quorvane_win32_tests PRIVATE quorvane_app quorvane_win32_test_pictures)
  target_link_options(quorvane_win32_tests PRIVATE -municode -mconsole)
endif()

# The program's start with descriptions that cannot be read, for the test of the fatal path.
add_executable(quorvane_fatal_start WIN32 tests/win32/fatal_start.cpp $<TARGET_OBJECTS:quorvane_win32_entry>
  ${QV_RESOURCES})
target_link_libraries(quorvane_fatal_start PRIVATE quorvane_app)
target_link_options(quorvane_fatal_start PRIVATE -municode -mwindows)
