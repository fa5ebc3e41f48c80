include(${CMAKE_SOURCE_DIR}/cmake/Layers.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/Precompiled.cmake)

# The core: every source under src/ except the Qt folders (ui/) and the update plug-in.
file(GLOB_RECURSE NEVOSCAN_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER NEVOSCAN_CORE_SOURCES EXCLUDE REGEX "/ui/|/updater-plugin/")

# The core never sees Qt: a Qt include in a core file stops the configure step here, and the
# compile would fail anyway because no Qt include folder is on the core's path.
foreach(source IN LISTS NEVOSCAN_CORE_SOURCES)
  file(STRINGS ${source} qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q[A-Za-z]")
  if(qt_includes)
    message(FATAL_ERROR "Qt include in a core file (Qt code belongs under a ui/ folder): ${source}")
  endif()
endforeach()
nevoscan_check_layers()

# What the core links from the system.
set(NEVOSCAN_CORE_LINK Threads::Threads OpenSSL::Crypto nlohmann_json::nlohmann_json Eigen3::Eigen
  PkgConfig::FFTW3 PkgConfig::CAIRO PkgConfig::LIBZIP ZLIB::ZLIB ICU::uc ICU::i18n)

# The maker's website host (no scheme, no path) and support e-mail address, which the legal
# documents and the legal pages name; a build without them leaves out what would name them.
set(NEVOSCAN_MAKER_WEBSITE "" CACHE STRING "The maker's website host the legal pages link to")
set(NEVOSCAN_SUPPORT_ADDRESS "" CACHE STRING "The maker's support e-mail address")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/settings/LegalLinks.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  NEVOSCAN_MAKER_WEBSITE="${NEVOSCAN_MAKER_WEBSITE}" NEVOSCAN_SUPPORT_ADDRESS="${NEVOSCAN_SUPPORT_ADDRESS}")
# The application's version is the project's (CMakeLists.txt), set there once; base/AppVersion
# hands it to everything that names it, with the build number when the build is given one.
set(NEVOSCAN_BUILD_NUMBER "" CACHE STRING "The build number shown after the version")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/base/AppVersion.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  NEVOSCAN_SHORT_VERSION="${PROJECT_VERSION}" NEVOSCAN_BUILD_NUMBER="${NEVOSCAN_BUILD_NUMBER}")

# One static library per layer (nevoscan_base, nevoscan_model, ...), each linking the one below,
# so a program links exactly the layers it needs. nevoscan_core is the whole core. The layers of
# records and application logic do no numeric work of their own (cmake/Precompiled.cmake).
set(NEVOSCAN_LOGIC_LAYERS model logic)
set(below "")
foreach(layer IN LISTS NEVOSCAN_LAYERS)
  set(layer_sources "")
  foreach(folder IN LISTS NEVOSCAN_LAYER_${layer})
    set(folder_sources ${NEVOSCAN_CORE_SOURCES})
    list(FILTER folder_sources INCLUDE REGEX "/src/${folder}/")
    list(APPEND layer_sources ${folder_sources})
  endforeach()
  set(compiled ${layer_sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    continue()
  endif()
  add_library(nevoscan_${layer} STATIC ${layer_sources})
  if(NEVOSCAN_SANITIZER STREQUAL "thread")
    # The thread-sanitizer tree builds only what its concurrency tests reach (cmake/Tests.cmake).
    set_target_properties(nevoscan_${layer} PROPERTIES EXCLUDE_FROM_ALL ON)
  elseif(layer IN_LIST NEVOSCAN_LOGIC_LAYERS)
    nevoscan_precompiled_headers(nevoscan_${layer} logic)
  else()
    nevoscan_precompiled_headers(nevoscan_${layer} core)
  endif()
  target_include_directories(nevoscan_${layer} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(nevoscan_${layer} PRIVATE ${NEVOSCAN_WARNINGS})
  if(below)
    target_link_libraries(nevoscan_${layer} PUBLIC ${below})
  else()
    target_link_libraries(nevoscan_${layer} PUBLIC ${NEVOSCAN_CORE_LINK})
  endif()
  set(below nevoscan_${layer})
endforeach()

# The built-in caps' position files (data/electrodes, see its LICENSE) are compiled into the engines
# layer as raw string literals; a changed or added file reconfigures.
file(GLOB NEVOSCAN_CAP_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/data/electrodes/*.txt ${CMAKE_SOURCE_DIR}/data/electrodes/*.sfp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NEVOSCAN_CAP_FILES})
set(cap_text "// Generated from data/electrodes when the build is configured.\n")
string(APPEND cap_text "#include \"electrodes/BuiltInCapData.h\"\n\nnamespace nevo {\n\n")
string(APPEND cap_text "std::optional<std::string_view> builtInCapResource(std::string_view fileName) {\n")
foreach(cap IN LISTS NEVOSCAN_CAP_FILES)
  get_filename_component(cap_name ${cap} NAME)
  file(READ ${cap} cap_content)
  string(APPEND cap_text "    if (fileName == \"${cap_name}\") return std::string_view(R\"nevocap(${cap_content})nevocap\");\n")
endforeach()
string(APPEND cap_text "    return std::nullopt;\n}\n\n}  // namespace nevo\n")
file(WRITE ${CMAKE_BINARY_DIR}/generated/BuiltInCapData.cpp.new "${cap_text}")
configure_file(${CMAKE_BINARY_DIR}/generated/BuiltInCapData.cpp.new
  ${CMAKE_BINARY_DIR}/generated/BuiltInCapData.cpp COPYONLY)
target_sources(nevoscan_engines PRIVATE ${CMAKE_BINARY_DIR}/generated/BuiltInCapData.cpp)

# The built-in sample recording must come out byte for byte the same on every machine and compiler
# setting: its synthesis and the electrode positions it reads are compiled without contracting
# a * b + c into fused multiply-adds (GCC contracts by default in C++ wherever the target has FMA).
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/src/import/SampleRecording.cpp
  ${CMAKE_SOURCE_DIR}/src/electrodes/ScalpSphericalLayout.cpp
  PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")

add_library(nevoscan_core INTERFACE)
target_link_libraries(nevoscan_core INTERFACE ${below})

# The user guide's content (src/guide/content/*.json, one file per record list) is compiled into
# the logic layer as raw string literals, one per file in file-name order; an added or changed
# file reconfigures. NEVOSCAN_GUIDE_CONTENT_DIR may point elsewhere (a content set under review).
set(NEVOSCAN_GUIDE_CONTENT_DIR "${CMAKE_SOURCE_DIR}/src/guide/content" CACHE PATH
  "The folder of the user guide's content files")
file(GLOB NEVOSCAN_GUIDE_FILES CONFIGURE_DEPENDS ${NEVOSCAN_GUIDE_CONTENT_DIR}/*.json)
list(SORT NEVOSCAN_GUIDE_FILES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NEVOSCAN_GUIDE_FILES})
set(guide_text "// Generated from the guide's content files when the build is configured.\n")
string(APPEND guide_text "#include \"guide/GuideContentFiles.h\"\n\nnamespace nevo::guide {\n\n")
string(APPEND guide_text "std::span<const ContentFile> shippedContentFiles() {\n")
string(APPEND guide_text "    static const ContentFile files[] = {\n")
foreach(guide_file IN LISTS NEVOSCAN_GUIDE_FILES)
  get_filename_component(guide_name ${guide_file} NAME)
  file(READ ${guide_file} guide_content)
  string(APPEND guide_text "        {\"${guide_name}\", R\"nevoguide(${guide_content})nevoguide\"},\n")
endforeach()
string(APPEND guide_text "        {{}, {}},\n    };\n")
string(APPEND guide_text "    return std::span<const ContentFile>(files, std::size(files) - 1);\n}\n\n}  // namespace nevo::guide\n")
file(WRITE ${CMAKE_BINARY_DIR}/generated/GuideContentData.cpp.new "${guide_text}")
configure_file(${CMAKE_BINARY_DIR}/generated/GuideContentData.cpp.new
  ${CMAKE_BINARY_DIR}/generated/GuideContentData.cpp COPYONLY)
target_sources(nevoscan_logic PRIVATE ${CMAKE_BINARY_DIR}/generated/GuideContentData.cpp)
