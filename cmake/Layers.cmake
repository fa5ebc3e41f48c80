# The layers of the core, lowest first, and the folders under src/ that make up each one. A folder
# may include its own layer and the layers below it; a Qt folder (src/<folder>/ui) may include the
# whole core and every other Qt folder. docs/ARCHITECTURE.md says the same in words.
set(NEVOSCAN_LAYERS base model data engines import logic)
set(NEVOSCAN_LAYER_base base)
set(NEVOSCAN_LAYER_model model)
set(NEVOSCAN_LAYER_data signal store)
set(NEVOSCAN_LAYER_engines preprocessing analysis electrodes export figures)
set(NEVOSCAN_LAYER_import import)
set(NEVOSCAN_LAYER_logic app workspace viewer library guide compact)

# Folder -> layer index.
set(index 0)
foreach(layer IN LISTS NEVOSCAN_LAYERS)
  foreach(folder IN LISTS NEVOSCAN_LAYER_${layer})
    set(NEVOSCAN_FOLDER_LAYER_${folder} ${index})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

# The top folder of a file under src/ ("model" for src/model/edf/EDFHeader.h) into `out`, and
# whether it lies in a Qt folder into `out_ui`.
function(nevoscan_source_folder source out out_ui)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${source})
  string(REGEX MATCH "^[^/]+" folder "${relative}")
  set(${out} ${folder} PARENT_SCOPE)
  if(relative MATCHES "^[^/]+/(.*/)?ui/")
    set(${out_ui} TRUE PARENT_SCOPE)
  else()
    set(${out_ui} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Stops the configure step at the first include against the layer order, naming the file and the
# include. Only project includes ("folder/...") are looked at; system includes (<...>) are not.
function(nevoscan_check_layers)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  list(FILTER sources EXCLUDE REGEX "/src/updater-plugin/")
  foreach(source IN LISTS sources)
    nevoscan_source_folder(${source} folder in_ui)
    if(NOT DEFINED NEVOSCAN_FOLDER_LAYER_${folder})
      message(FATAL_ERROR "src/${folder} is in no layer: add it to the table in cmake/Layers.cmake "
        "and to docs/ARCHITECTURE.md (${source})")
    endif()
    set(own ${NEVOSCAN_FOLDER_LAYER_${folder}})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
      if(NOT included MATCHES "/")
        continue()  # a file of the same folder
      endif()
      string(REGEX MATCH "^[^/]+" target_folder "${included}")
      if(NOT DEFINED NEVOSCAN_FOLDER_LAYER_${target_folder})
        continue()  # not a folder of src/ (generated files, moc output)
      endif()
      if(included MATCHES "^[^/]+/(.*/)?ui/")
        if(NOT in_ui)
          message(FATAL_ERROR "Core file includes Qt code (only ui/ folders may): ${source}: #include \"${included}\"")
        endif()
        continue()
      endif()
      if(in_ui)
        continue()
      endif()
      set(theirs ${NEVOSCAN_FOLDER_LAYER_${target_folder}})
      if(theirs GREATER own)
        message(FATAL_ERROR "Include against the layer order (src/${folder} may not include src/${target_folder}; "
          "see docs/ARCHITECTURE.md): ${source}: #include \"${included}\"")
      endif()
    endforeach()
  endforeach()
endfunction()
