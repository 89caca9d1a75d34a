# The browser build, configured through emcmake (scripts/web does it):
#   emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/web --target fruitarc-web
# It compiles the engine, the game and the web backend to WebAssembly and
# links fruitarc.js, fruitarc.wasm and fruitarc.data (the assets) next to our
# own index.html. The top-level CMakeLists.txt includes this file instead of
# looking for the host's nlohmann-json package; the web app itself is added
# once every module is defined.

# Tests and benchmarks need GoogleTest and Google Benchmark built for the host.
set(FRUITARC_TESTS OFF CACHE BOOL "Build the tests" FORCE)
set(FRUITARC_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
# --preload-file puts assets/ here in the page's virtual file system.
set(FRUITARC_ASSETS_DIR "/assets")

# Debian's emscripten runs its JavaScript tools with the system's node
# modules (acorn); without this every link fails with "Cannot find module".
set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# The header-only libraries come from Debian's /usr/include, which must never
# be on the include path itself (the host's libc headers would shadow
# emscripten's). A folder of links to just those libraries stands in for it.
set(FRUITARC_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${FRUITARC_WEB_INCLUDE}")
foreach(lib nlohmann stb)
  if(NOT EXISTS "${FRUITARC_WEB_INCLUDE}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${FRUITARC_WEB_INCLUDE}/${lib}" SYMBOLIC)
  endif()
endforeach()
# Every module reaches nlohmann-json through the engine, so the folder (and
# with it <stb/...>) is on every module's include path.
add_library(fruitarc_web_headers INTERFACE)
target_include_directories(fruitarc_web_headers SYSTEM INTERFACE "${FRUITARC_WEB_INCLUDE}")
add_library(nlohmann_json::nlohmann_json ALIAS fruitarc_web_headers)

# Exceptions are off by default in emscripten: a throw would abort and no
# catch would ever run. WebAssembly's own exception handling costs nothing
# until a throw; -fexceptions would route every call that may throw, with
# something to unwind, through a JavaScript trampoline. The coroutine shim
# uses <experimental/coroutine>.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# Link-time optimisation across every module: 10 KB less to send with
# brotli (the code that only one caller uses is inlined and the rest of it
# dropped), and no slower to the first frame.
add_compile_options(-flto)
add_link_options(-flto)

# The download is mostly code, so the browser build is compiled for size
# (-Os: about 60 KB less to send with brotli than -O3 or -O2). The content
# loaders and the procedural sprite, matcap and font rasterisers, which run
# before the first frame, stay at -O3: at -Os they take three times as long.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
function(fruitarc_compile_for_speed target pattern)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "${pattern}")
  if(sources)
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -O3)
  endif()
endfunction()

function(fruitarc_add_web_app)
  fruitarc_compile_for_speed(fruitarc_game "/src/content/")
  fruitarc_module(fruitarc_web DIRS platform/web DEPS fruitarc_engine)
  # The frame in app/shared (the game, or the demo) is the desktop app's too.
  file(GLOB shared CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/shared/*.cpp")
  add_executable(fruitarc-web app/fruitarc_web.cpp ${shared})
  target_include_directories(fruitarc-web PRIVATE "${CMAKE_SOURCE_DIR}/app")
  target_link_libraries(fruitarc-web PRIVATE fruitarc_web fruitarc_gl fruitarc_openal fruitarc_app)
  set_target_properties(fruitarc-web PROPERTIES OUTPUT_NAME fruitarc SUFFIX ".js")
  target_link_options(fruitarc-web PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # The game holds about 25 MB once started: 32 MB from the start, so
    # the start-up never stops to grow the heap. emmalloc is 2.3 KB less to
    # download than dlmalloc (brotli) and no slower to start; play
    # allocates nothing per frame.
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMALLOC=emmalloc
    -lopenal
    -sENVIRONMENT=web
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
    "-sEXPORTED_RUNTIME_METHODS=ccall"
    # Less runtime script to run: only the browser's TextDecoder, no
    # eval-made functions, and no JavaScript-side record of GL errors (the
    # game never asks glGetError).
    -sTEXTDECODER=2 -sDYNAMIC_EXECUTION=0 -sGL_TRACK_ERRORS=0
    # No setjmp, no fullscreen or pointer-lock requests to defer, and only
    # the Module fields web/index.html sets: less runtime script.
    -sSUPPORT_LONGJMP=0 -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
    "-sINCOMING_MODULE_JS_API=[canvas,print,printErr,setStatus,preInit,instantiateWasm,preRun,onRuntimeInitialized,onAbort]"
    # strtod's plain decimals take an exact fast path (src/platform/web/
    # StrtodFastPath.cpp): the C library's works in emulated long doubles.
    "-Wl,--wrap=strtod")
  # The assets are packed into fruitarc.data (the packager refuses an empty
  # folder); relink when one changes.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  if(assets)
    target_link_options(fruitarc-web PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
    set_property(TARGET fruitarc-web APPEND PROPERTY LINK_DEPENDS ${assets})
  endif()

  # Our own page (emscripten's generated page is not used), sent without
  # its comments and indentation: a third of its compressed size.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(page "${CMAKE_BINARY_DIR}/index.html")
  add_custom_command(OUTPUT "${page}"
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/minify-page" "${CMAKE_SOURCE_DIR}/web/index.html" "${page}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_SOURCE_DIR}/scripts/minify-page"
    COMMENT "Writing index.html from web/index.html")
  add_custom_target(fruitarc-web-page DEPENDS "${page}")
  add_dependencies(fruitarc-web fruitarc-web-page)
endfunction()
cmake_language(DEFER CALL fruitarc_add_web_app)
