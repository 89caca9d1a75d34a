# The sound backend of the desktop and browser games (src/platform/audio/
# openal). Included by the top-level CMakeLists.txt after cmake/Graphics.cmake.
#
# fruitarc_openal   OpenDeviceAudio: OpenAL Soft on the desktop, emscripten's
#                   OpenAL (Web Audio) in the browser. Without OpenAL's
#                   development files it is a stand-in that plays silently
#                   (and says so), so the desktop game builds everywhere.
#                   Linked into the desktop game here and into the browser's
#                   by cmake/Web.cmake.

file(GLOB FRUITARC_OPENAL_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/audio/openal/*.cpp")
set(FRUITARC_NO_OPENAL_SOURCE "${CMAKE_SOURCE_DIR}/src/platform/audio/openal/NoOpenAl.cpp")
list(REMOVE_ITEM FRUITARC_OPENAL_SOURCES "${FRUITARC_NO_OPENAL_SOURCE}")

if(EMSCRIPTEN)
  # emscripten brings its own AL headers; the app links with -lopenal.
  add_library(fruitarc_openal STATIC ${FRUITARC_OPENAL_SOURCES})
  target_link_libraries(fruitarc_openal PUBLIC fruitarc_audio)
  return()
endif()

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(FRUITARC_OPENAL QUIET IMPORTED_TARGET openal)
endif()
if(FRUITARC_OPENAL_FOUND)
  find_package(Threads REQUIRED)
  add_library(fruitarc_openal STATIC ${FRUITARC_OPENAL_SOURCES})
  target_link_libraries(fruitarc_openal PUBLIC fruitarc_audio PkgConfig::FRUITARC_OPENAL Threads::Threads)
  target_compile_definitions(fruitarc_openal PUBLIC FRUITARC_HAS_OPENAL=1)
else()
  message(STATUS "Audio: openal not found; the desktop game will play silently "
                 "(install scripts/packages.d/audio.txt)")
  add_library(fruitarc_openal STATIC "${FRUITARC_NO_OPENAL_SOURCE}")
  target_link_libraries(fruitarc_openal PUBLIC fruitarc_audio)
endif()
if(TARGET fruitarc)
  target_link_libraries(fruitarc PRIVATE fruitarc_openal)
endif()

# tools/sound_render.cpp: a scripted stretch of play's sounds as a WAV file.
add_executable(fruitarc-sound-render "${CMAKE_SOURCE_DIR}/tools/sound_render.cpp")
target_link_libraries(fruitarc-sound-render PRIVATE fruitarc_game)
