# One static library per layer of src/ (see README, "Code layout"), each
# linked to exactly the layers its arrows allow:
#
#   sumwell_layer(NAME FOLDER [FILES file...] [USES layer...] [LIBRARIES lib...])
#
# Every .cpp of FOLDER belongs to the layer, so a new file needs no edit
# here, but for those a layer named before has taken with FILES (the files
# of its own, in that folder); the programs' entry points
# (SUMWELL_ENTRY_POINTS) belong to no layer. USES
# names the layers whose code this one calls, each directly: the layer check
# below links against these and nothing else.
#
# A static library does not fail on an upward reference (a call from ui into
# app links as long as some program pulls both in). With SUMWELL_LAYER_CHECK
# every layer is also linked as a shared object of its own with
# -Wl,--no-undefined against the shared objects of its USES only, so such a
# call fails the build: "undefined reference" names the symbol and the layer.

set(SUMWELL_ENTRY_POINTS ${CMAKE_SOURCE_DIR}/src/main.cpp ${CMAKE_SOURCE_DIR}/src/verbs_main.cpp
    ${CMAKE_SOURCE_DIR}/src/render/pdf_main.cpp)

function(sumwell_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "FILES;USES;LIBRARIES")
  set(directory ${CMAKE_SOURCE_DIR}/src/${folder}/)
  cmake_path(NORMAL_PATH directory)
  if(layer_FILES)
    list(TRANSFORM layer_FILES PREPEND ${directory} OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${directory}*.cpp)
    get_property(taken GLOBAL PROPERTY SUMWELL_LAYER_SOURCES)
    list(REMOVE_ITEM sources ${SUMWELL_ENTRY_POINTS} ${taken})
  endif()
  add_library(sumwell_${name} STATIC ${sources})
  target_include_directories(sumwell_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  list(TRANSFORM layer_USES PREPEND sumwell_ OUTPUT_VARIABLE uses)
  target_link_libraries(sumwell_${name} PUBLIC ${uses} ${layer_LIBRARIES})
  # Fewer pages touched at every start of the programs that link it: unused
  # sections are left out (see the programs' --gc-sections).
  if(NOT SUMWELL_SANITIZE)
    target_compile_options(sumwell_${name} PRIVATE -ffunction-sections -fdata-sections)
  endif()
  set_property(TARGET sumwell_${name} PROPERTY SUMWELL_USES ${layer_USES})
  set_property(TARGET sumwell_${name} PROPERTY SUMWELL_LIBRARIES ${layer_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY SUMWELL_LAYERS ${name})
  set_property(GLOBAL APPEND PROPERTY SUMWELL_LAYER_SOURCES ${sources})
endfunction()

# Fails the configuration when a source file of src/ is in no layer (a new
# folder needs a layer of its own).
function(sumwell_check_layers_cover_sources)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
  get_property(covered GLOBAL PROPERTY SUMWELL_LAYER_SOURCES)
  list(REMOVE_ITEM all ${covered} ${SUMWELL_ENTRY_POINTS})
  if(all)
    message(FATAL_ERROR "source files in no layer (add the folder's layer to CMakeLists.txt): ${all}")
  endif()
endfunction()

# The layer check: sumwell_<layer>_linked, a shared object of the layer's
# objects, for every layer; all of them are built by `sumwell_layer_check`.
function(sumwell_add_layer_check)
  get_property(layers GLOBAL PROPERTY SUMWELL_LAYERS)
  add_custom_target(sumwell_layer_check ALL)
  foreach(layer ${layers})
    get_property(uses TARGET sumwell_${layer} PROPERTY SUMWELL_USES)
    get_property(libraries TARGET sumwell_${layer} PROPERTY SUMWELL_LIBRARIES)
    list(TRANSFORM uses APPEND _linked)
    list(TRANSFORM uses PREPEND sumwell_)
    add_library(sumwell_${layer}_linked SHARED $<TARGET_OBJECTS:sumwell_${layer}>)
    target_link_libraries(sumwell_${layer}_linked PRIVATE ${uses} ${libraries})
    target_link_options(sumwell_${layer}_linked PRIVATE -Wl,--no-undefined)
    add_dependencies(sumwell_layer_check sumwell_${layer}_linked)
  endforeach()
endfunction()
