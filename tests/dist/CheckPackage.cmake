# Builds the Debian package from the build tree with cpack, then checks its control fields,
# its exact file list, and that the program unpacked from it finds every library it links.
# Run by ctest: cmake -D CPACK=... -D BUILD_DIR=... -D SOURCE_DIR=... -D WORK_DIR=...
#                     -D VERSION=... -P CheckPackage.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

function(run output_variable)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}${errors}")
  endif()
  set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(cpack_output ${CPACK} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake)

file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages package_count)
if(NOT package_count EQUAL 1)
  message(FATAL_ERROR "cpack made ${package_count} packages, not one:\n${cpack_output}")
endif()
get_filename_component(package_name ${packages} NAME)
if(NOT package_name MATCHES "^lumivex_${VERSION}_[a-z0-9]+\\.deb$")
  fail("the package is named ${package_name}")
endif()

# Control fields.
run(control dpkg-deb --field ${packages})
foreach(field "Package: lumivex" "Version: ${VERSION}" "Section: hamradio" "Maintainer: .+ <.+@.+>"
              "Description: .+")
  if(NOT control MATCHES "(^|\n)${field}\n")
    fail("no control line \"${field}\" in:\n${control}")
  endif()
endforeach()
if(NOT control MATCHES "\nDepends: ([^\n]*)\n")
  fail("no Depends in:\n${control}")
endif()
set(depends "${CMAKE_MATCH_1}")
foreach(library libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc\\+\\+6)
  if(NOT depends MATCHES "(^|, )${library}( |,|$)")
    fail("Depends lacks ${library}: ${depends}")
  endif()
endforeach()

# The file list, exactly: anything more (a test, a library, a header) is a fault.
run(contents dpkg-deb --contents ${packages})
string(REPLACE "\n" ";" lines "${contents}")
set(files "")
foreach(line IN LISTS lines)
  if(line MATCHES "^-[^ ]+ ([^ ]+) +[0-9]+ [^ ]+ [^ ]+ \\./(.+)$")
    list(APPEND files "${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_1 STREQUAL "root/root")
      fail("${CMAKE_MATCH_2} belongs to ${CMAKE_MATCH_1}, not root/root")
    endif()
  elseif(line MATCHES "^[^d]")
    fail("unexpected entry: ${line}")
  endif()
endforeach()
list(SORT files)
set(id io.github.lumivex.Lumivex)
set(expected
  usr/bin/lumivex
  usr/share/applications/${id}.desktop
  usr/share/icons/hicolor/128x128/apps/${id}.png
  usr/share/icons/hicolor/16x16/apps/${id}.png
  usr/share/icons/hicolor/256x256/apps/${id}.png
  usr/share/icons/hicolor/32x32/apps/${id}.png
  usr/share/icons/hicolor/48x48/apps/${id}.png
  usr/share/icons/hicolor/64x64/apps/${id}.png
  usr/share/icons/hicolor/scalable/apps/${id}.svg
  usr/share/man/man1/lumivex.1.gz
  usr/share/metainfo/${id}.metainfo.xml)
list(SORT expected)
if(NOT files STREQUAL expected)
  string(REPLACE ";" "\n    " files_text "${files}")
  fail("the package holds:\n    ${files_text}")
endif()

# Unpacked into a scratch root, the program finds every library it links.
set(root ${WORK_DIR}/root)
run(ignored dpkg-deb --extract ${packages} ${root})
run(libraries ldd ${root}/usr/bin/lumivex)
if(libraries MATCHES "not found")
  fail("the unpacked program misses libraries:\n${libraries}")
endif()
run(file_type file --brief ${root}/usr/bin/lumivex)
if(NOT file_type MATCHES "stripped" OR file_type MATCHES "not stripped")
  fail("the packaged program is not stripped: ${file_type}")
endif()

# The installed tree holds together: the metadata's launchable desktop entry and its icon are
# there, where AppStream looks for them.
run(tree_report appstreamcli validate-tree --no-net --no-color ${root})

# The metadata and the manual page name the package's version.
file(READ ${root}/usr/share/metainfo/${id}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  fail("the metainfo has no release ${VERSION}")
endif()
file(STRINGS ${SOURCE_DIR}/dist/lumivex.1 title REGEX "^\\.TH ")
if(NOT title MATCHES "Lumivex ${VERSION}")
  fail("the manual page's title line does not name version ${VERSION}: ${title}")
endif()

if(failures)
  message(FATAL_ERROR "The Debian package ${package_name} is not right:${failures}")
endif()
message(STATUS "${package_name}: fields, files and libraries as expected")
