# The layers of the core, lowest first, and the folders under src/ that make up each one, and
# inside each layer the folders of that layer each folder may include. A folder may include the
# layers below its own and, of its own layer, only the folders named in its NEVOSCAN_USES_ list.
# A Qt folder (src/<folder>/ui) may include the whole core and other Qt folders. Beyond that, the
# folders of src/ (subfolders and Qt folders too) form no cycle: an include that closes one stops
# the configure step as well. docs/ARCHITECTURE.md says the same in words.
#
# A folder here may name a subfolder ("model/edf"): a file belongs to the longest folder of the
# table its path starts with. The Qt folders have an order of their own (NEVOSCAN_QT_FOLDERS).
set(NEVOSCAN_LAYERS base model data engines import logic)
set(NEVOSCAN_LAYER_base base)
set(NEVOSCAN_LAYER_model model/common model/trace model/edf model/viewer model/quality model/recording
  model/analysis model/preprocessing model/research)
set(NEVOSCAN_LAYER_data signal store)
set(NEVOSCAN_LAYER_engines spectral figures electrodes preprocessing analysis export)
set(NEVOSCAN_LAYER_import import)
set(NEVOSCAN_LAYER_logic kit app library workspace viewer commands analysispages prepare exportpanels/batch
  exportpanels workspacepages settings guide compact)

# The Qt folders, lowest first. Each is one QML module over one static library (cmake/App.cmake)
# that links the ones before it, and a Qt file includes only the Qt files of its own folder and of
# the folders before it. The user guide's marks (guide/ui/marks) are a module of their own, below
# the views that name themselves targets; the guide's figures above them embed those views.
set(NEVOSCAN_QT_FOLDERS kit/ui guide/ui/marks analysis/ui library/ui workspace/ui viewer/ui electrodes/ui
  analysispages/ui prepare/ui exportpanels/ui workspacepages/ui settings/ui guide/ui compact/ui app/ui)

# model: the domains of the value types.
set(NEVOSCAN_USES_model/trace model/common)
set(NEVOSCAN_USES_model/edf model/common model/trace)
set(NEVOSCAN_USES_model/viewer model/common model/trace)
set(NEVOSCAN_USES_model/quality model/common)
set(NEVOSCAN_USES_model/recording model/common model/trace model/edf model/viewer model/quality)
set(NEVOSCAN_USES_model/analysis ${NEVOSCAN_USES_model/recording} model/recording)
set(NEVOSCAN_USES_model/preprocessing ${NEVOSCAN_USES_model/analysis} model/analysis)
set(NEVOSCAN_USES_model/research ${NEVOSCAN_USES_model/preprocessing} model/preprocessing)
# engines: the spectral kernel and the figure surface first, the exports last.
set(NEVOSCAN_USES_electrodes spectral figures)
set(NEVOSCAN_USES_preprocessing spectral figures electrodes)
set(NEVOSCAN_USES_analysis spectral figures electrodes preprocessing)
set(NEVOSCAN_USES_export spectral figures electrodes preprocessing analysis)
# logic: the UI kit, the application model, the library and the tab shell, then the pages.
set(NEVOSCAN_USES_app kit)
set(NEVOSCAN_USES_library kit app)
set(NEVOSCAN_USES_workspace kit app library)
set(NEVOSCAN_USES_viewer kit app library workspace)
# The menu bar's table reads the workspace's and the viewer's commands.
set(NEVOSCAN_USES_commands kit app library workspace viewer)
set(NEVOSCAN_USES_analysispages kit app library workspace viewer)
set(NEVOSCAN_USES_prepare ${NEVOSCAN_USES_analysispages} analysispages)
# The Batch Handoff wizard's rules read only the application's records.
set(NEVOSCAN_USES_exportpanels/batch kit app)
set(NEVOSCAN_USES_exportpanels ${NEVOSCAN_USES_prepare} prepare exportpanels/batch)
set(NEVOSCAN_USES_workspacepages ${NEVOSCAN_USES_exportpanels} exportpanels)
# The legal documents, the Settings page (its keyboard rows read the menu bar's table) and
# feedback below its form (settings/feedback).
set(NEVOSCAN_USES_settings kit app library workspace viewer commands)
set(NEVOSCAN_USES_guide ${NEVOSCAN_USES_workspacepages} workspacepages settings)
set(NEVOSCAN_USES_compact ${NEVOSCAN_USES_guide} guide)


# Folder -> layer index, and every folder of the table.
set(NEVOSCAN_FOLDERS "")
set(index 0)
foreach(layer IN LISTS NEVOSCAN_LAYERS)
  foreach(folder IN LISTS NEVOSCAN_LAYER_${layer})
    set(NEVOSCAN_FOLDER_LAYER_${folder} ${index})
    list(APPEND NEVOSCAN_FOLDERS ${folder})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()
foreach(folder IN LISTS NEVOSCAN_FOLDERS)
  foreach(used IN LISTS NEVOSCAN_USES_${folder})
    if(NOT NEVOSCAN_FOLDER_LAYER_${used} STREQUAL NEVOSCAN_FOLDER_LAYER_${folder})
      message(FATAL_ERROR "cmake/Layers.cmake: ${folder} lists ${used}, which is not a folder of its layer")
    endif()
  endforeach()
endforeach()

# The folder of the table a path under src/ ("model/edf/EDFHeader.h") belongs to, into `out`
# (empty when none holds it).
function(nevoscan_table_folder relative out)
  set(found "")
  foreach(folder IN LISTS NEVOSCAN_FOLDERS)
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if(length GREATER found_length)
      string(FIND "${relative}/" "${folder}/" at)
      if(at EQUAL 0)
        set(found ${folder})
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The Qt folder of NEVOSCAN_QT_FOLDERS a path under src/ ("viewer/ui/ViewerModel.h") belongs to
# (the longest that holds it), into `out`; empty for a core file.
function(nevoscan_qt_folder relative out)
  set(found "")
  foreach(folder IN LISTS NEVOSCAN_QT_FOLDERS)
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if(length GREATER found_length)
      string(FIND "${relative}" "${folder}/" at)
      if(at EQUAL 0)
        set(found ${folder})
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Stops the configure step when the folders named in `edges_var` (a list of "from>to" pairs, with
# `why_prefix`<from>+<to> holding one file and include of each) form a cycle, naming it.
function(nevoscan_refuse_cycles edges_var why_prefix)
  set(edges ${${edges_var}})
  set(nodes "")
  foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(APPEND nodes ${ends})
  endforeach()
  list(REMOVE_DUPLICATES nodes)
  # Peel off folders that include no remaining folder until none is left; what stays lies on a
  # cycle or leads into one.
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    set(kept "")
    foreach(node IN LISTS nodes)
      set(leaf TRUE)
      foreach(edge IN LISTS edges)
        if(edge MATCHES "^${node}>")
          set(leaf FALSE)
          break()
        endif()
      endforeach()
      if(leaf)
        list(FILTER edges EXCLUDE REGEX ">${node}$")
        set(changed TRUE)
      else()
        list(APPEND kept ${node})
      endif()
    endforeach()
    set(nodes ${kept})
  endwhile()
  if(NOT nodes)
    return()
  endif()
  # Walk from one remaining folder along remaining includes until a folder comes round again.
  list(GET nodes 0 node)
  set(path ${node})
  while(TRUE)
    foreach(edge IN LISTS edges)
      if(edge MATCHES "^${node}>(.*)$")
        set(next ${CMAKE_MATCH_1})
        break()
      endif()
    endforeach()
    list(FIND path ${next} seen)
    list(APPEND path ${next})
    set(node ${next})
    if(seen GREATER -1)
      break()
    endif()
  endwhile()
  list(SUBLIST path ${seen} -1 cycle)
  set(text "")
  list(LENGTH cycle count)
  math(EXPR last "${count} - 2")
  foreach(i RANGE 0 ${last})
    math(EXPR j "${i} + 1")
    list(GET cycle ${i} from)
    list(GET cycle ${j} to)
    string(APPEND text "\n  src/${from} -> src/${to}: ${${why_prefix}${from}+${to}}")
  endforeach()
  message(FATAL_ERROR "The folders of src/ include each other in a cycle (see docs/ARCHITECTURE.md); "
    "move the shared code into a folder below them:${text}")
endfunction()

# Stops the configure step at the first include against the layer order or a folder's list,
# naming the file and the include, and at any cycle of folders. Only project includes
# ("folder/...") are looked at; system includes (<...>) are not.
function(nevoscan_check_layers)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  list(FILTER sources EXCLUDE REGEX "/src/updater-plugin/")
  set(edges "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${source})
    get_filename_component(directory "${relative}" DIRECTORY)
    set(in_ui FALSE)
    if(relative MATCHES "^(.*/)?ui/")
      set(in_ui TRUE)
      nevoscan_qt_folder("${relative}" own_qt)
      list(FIND NEVOSCAN_QT_FOLDERS "${own_qt}" own_qt_index)
      if(own_qt_index LESS 0)
        message(FATAL_ERROR "src/${own_qt} is in no place of the Qt folders' order: add it to "
          "NEVOSCAN_QT_FOLDERS in cmake/Layers.cmake and to docs/ARCHITECTURE.md (${source})")
      endif()
    endif()
    nevoscan_table_folder("${relative}" folder)
    if(NOT folder)
      string(REGEX MATCH "^[^/]+" top "${relative}")
      message(FATAL_ERROR "src/${top} is in no layer: add it to the table in cmake/Layers.cmake "
        "and to docs/ARCHITECTURE.md (${source})")
    endif()
    set(own ${NEVOSCAN_FOLDER_LAYER_${folder}})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
      if(NOT included MATCHES "/")
        continue()  # a file of the same folder
      endif()
      nevoscan_table_folder("${included}" target_folder)
      if(NOT target_folder OR NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${included})
        continue()  # not a file of src/ (generated files, moc output)
      endif()
      get_filename_component(target_directory "${included}" DIRECTORY)
      if(NOT target_directory STREQUAL directory)
        list(APPEND edges "${directory}>${target_directory}")
        if(NOT DEFINED why_${directory}+${target_directory})
          set(why_${directory}+${target_directory} "${relative}: #include \"${included}\"")
        endif()
      endif()
      if(included MATCHES "^(.*/)?ui/")
        if(NOT in_ui)
          message(FATAL_ERROR "Core file includes Qt code (only ui/ folders may): ${source}: #include \"${included}\"")
        endif()
        nevoscan_qt_folder("${relative}" own_qt)
        nevoscan_qt_folder("${included}" their_qt)
        list(FIND NEVOSCAN_QT_FOLDERS "${own_qt}" own_qt_index)
        list(FIND NEVOSCAN_QT_FOLDERS "${their_qt}" their_qt_index)
        if(own_qt_index LESS 0 OR their_qt_index LESS 0)
          message(FATAL_ERROR "A Qt folder that is not in NEVOSCAN_QT_FOLDERS (cmake/Layers.cmake): ${source}: "
            "#include \"${included}\"")
        endif()
        if(their_qt_index GREATER own_qt_index)
          message(FATAL_ERROR "Include against the order of the Qt folders (src/${own_qt} may not include "
            "src/${their_qt}: NEVOSCAN_QT_FOLDERS in cmake/Layers.cmake, docs/ARCHITECTURE.md): ${source}: "
            "#include \"${included}\"")
        endif()
        continue()
      endif()
      if(in_ui OR target_folder STREQUAL folder)
        continue()
      endif()
      set(theirs ${NEVOSCAN_FOLDER_LAYER_${target_folder}})
      if(theirs GREATER own)
        message(FATAL_ERROR "Include against the layer order (src/${folder} may not include src/${target_folder}; "
          "see docs/ARCHITECTURE.md): ${source}: #include \"${included}\"")
      endif()
      if(theirs EQUAL own AND NOT target_folder IN_LIST NEVOSCAN_USES_${folder})
        list(GET NEVOSCAN_LAYERS ${own} layer)
        message(FATAL_ERROR "Include against the order inside the ${layer} layer (src/${folder} may not include "
          "src/${target_folder}: its list in cmake/Layers.cmake and docs/ARCHITECTURE.md): ${source}: "
          "#include \"${included}\"")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES edges)
  nevoscan_refuse_cycles(edges why_)
endfunction()
