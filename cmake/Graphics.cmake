# Window and GPU backends. Included by the top-level CMakeLists.txt; builds
# nothing (and says so) when the OpenGL ES, EGL, GLFW or stb development files
# are missing, so the headless game still builds everywhere.
#
# fruitarc_gl       the OpenGL ES 3 / WebGL2 renderer (src/platform/gl)
# fruitarc_desktop  GLFW window, surfaceless EGL context, PNG files (src/platform/desktop)
# fruitarc_frontend the frame shared with the browser (app/shared)
# fruitarc          the desktop game
# test_render       offscreen pixel tests (tests/render), registered with ctest
# render_bench      busy-scene frame time and draw calls (bench/render)

if(EMSCRIPTEN)
  # The browser build brings its own GLES3 headers and links the renderer only.
  file(GLOB FRUITARC_GL_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/gl/*.cpp")
  add_library(fruitarc_gl STATIC ${FRUITARC_GL_SOURCES})
  target_link_libraries(fruitarc_gl PUBLIC fruitarc_render fruitarc_uikit)
  return()
endif()

find_package(PkgConfig QUIET)
if(NOT PkgConfig_FOUND)
  message(STATUS "Graphics: pkg-config not found; skipping the renderer and the desktop app")
  return()
endif()
pkg_check_modules(FRUITARC_GLES QUIET IMPORTED_TARGET glesv2)
pkg_check_modules(FRUITARC_EGL QUIET IMPORTED_TARGET egl)
pkg_check_modules(FRUITARC_GLFW QUIET IMPORTED_TARGET glfw3)
pkg_check_modules(FRUITARC_STB QUIET IMPORTED_TARGET stb)
if(NOT FRUITARC_GLES_FOUND OR NOT FRUITARC_EGL_FOUND OR NOT FRUITARC_GLFW_FOUND OR NOT FRUITARC_STB_FOUND)
  message(STATUS "Graphics: glesv2/egl/glfw3/stb not all found; skipping the renderer and the desktop app "
                 "(install scripts/packages.d/graphics.txt)")
  return()
endif()

file(GLOB FRUITARC_GL_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/gl/*.cpp")
add_library(fruitarc_gl STATIC ${FRUITARC_GL_SOURCES})
target_link_libraries(fruitarc_gl PUBLIC fruitarc_render fruitarc_uikit PkgConfig::FRUITARC_GLES)

file(GLOB FRUITARC_DESKTOP_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/desktop/*.cpp")
add_library(fruitarc_desktop STATIC ${FRUITARC_DESKTOP_SOURCES})
target_link_libraries(fruitarc_desktop PUBLIC fruitarc_gl fruitarc_engine
  PkgConfig::FRUITARC_GLFW PkgConfig::FRUITARC_EGL PkgConfig::FRUITARC_STB)

# The frame both front ends run (app/shared: the game through GameBoot and
# the game scene, or the demo) and the desktop game on top of it.
file(GLOB FRUITARC_APP_SHARED CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/shared/*.cpp")
add_library(fruitarc_frontend STATIC ${FRUITARC_APP_SHARED})
target_include_directories(fruitarc_frontend PUBLIC "${CMAKE_SOURCE_DIR}/app")
target_link_libraries(fruitarc_frontend PUBLIC fruitarc_gl fruitarc_app)
add_executable(fruitarc app/fruitarc.cpp)
target_link_libraries(fruitarc PRIVATE fruitarc_desktop fruitarc_frontend)

if(FRUITARC_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  enable_testing()
  file(GLOB FRUITARC_RENDER_TESTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/render/*.cpp")
  if(FRUITARC_RENDER_TESTS)
    add_executable(test_render ${FRUITARC_RENDER_TESTS})
    target_link_libraries(test_render PRIVATE fruitarc_desktop GTest::gtest GTest::gtest_main)
    target_include_directories(test_render PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    if(FRUITARC_SANITIZE)
      # Mesa's driver keeps a few allocations until exit; they are not ours.
      gtest_discover_tests(test_render DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    else()
      gtest_discover_tests(test_render DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endif()

if(FRUITARC_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB FRUITARC_RENDER_BENCH CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/render/*.cpp")
  if(FRUITARC_RENDER_BENCH)
    add_executable(render_bench ${FRUITARC_RENDER_BENCH})
    target_link_libraries(render_bench PRIVATE fruitarc_desktop benchmark::benchmark)
    target_include_directories(render_bench PRIVATE "${CMAKE_SOURCE_DIR}/bench" "${CMAKE_SOURCE_DIR}/tests")
  endif()
endif()
