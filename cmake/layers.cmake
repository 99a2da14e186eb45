# How the game's libraries are made. Each layer is one library whose headers are reachable only
# through an include root of its own (a folder of links under the build tree), so a library sees
# exactly the headers of what it links: an include of a layer above fails to compile.

# Warnings and sanitizers, on every target of the project (tools and tests too).
function(frente_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror)
  if(FRENTE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# An include root holding links to the given folders of the source tree.
function(frente_include_root out name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  foreach(dir ${ARGN})
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# frente_library(NAME DIRS folder... [USES library...] [PACKAGES imported-target...]
#                [SOURCES extra-file...] [EXCLUDE regex])
# One library of every .cpp below the folders (new files are picked up without touching this),
# linking the layers it may use (USES) and the outside packages it wraps (PACKAGES). A folder
# without sources yet gives a header-only library, so the layers above can name it already.
function(frente_library name)
  cmake_parse_arguments(arg "" "EXCLUDE" "DIRS;USES;PACKAGES;SOURCES" ${ARGN})
  set(files ${arg_SOURCES})
  foreach(dir ${arg_DIRS})
    file(GLOB_RECURSE found RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    # The other platform's sources (FRENTE_SKIPPED_SOURCES, paths from the source folder).
    if(FRENTE_SKIPPED_SOURCES)
      list(FILTER found EXCLUDE REGEX "${FRENTE_SKIPPED_SOURCES}")
    endif()
    list(TRANSFORM found PREPEND ${PROJECT_SOURCE_DIR}/)
    list(APPEND files ${found})
  endforeach()
  if(arg_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  frente_include_root(root ${name} ${arg_DIRS})
  if(files)
    add_library(${name} STATIC ${files})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_PACKAGES})
    frente_target_settings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${arg_USES} ${arg_PACKAGES})
  endif()
endfunction()

# frente_headers(NAME pkg-config-module...)
# An interface library with only the include folders of those modules: their libraries are not
# linked but opened at run time, on first need (platform/core/library_table.h).
function(frente_headers name)
  pkg_check_modules(${name}_FOUND REQUIRED ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${${name}_FOUND_INCLUDE_DIRS})
endfunction()
