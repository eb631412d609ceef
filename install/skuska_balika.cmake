# Packs the build BUILD into a fresh VYSTUP and checks the Debian package: its name, control
# fields and contents, lintian, the desktop entry, the metainfo and the manual page. Run by
# ctest: cmake -DCPACK=... -DBUILD=... -DVYSTUP=... -DVERZIA=... -DID=... -P this
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/skusky.cmake)

set(chybajuce)
foreach(nastroj dpkg dpkg-deb lintian desktop-file-validate appstreamcli man gzip)
  find_program(cesta_${nastroj} ${nastroj})
  if(NOT cesta_${nastroj})
    list(APPEND chybajuce ${nastroj})
  endif()
endforeach()
if(chybajuce)
  list(JOIN chybajuce ", " chybajuce)
  message("package test skipped: ${chybajuce} not installed")
  return()
endif()

# spusti(variable command...): runs the command, fails on a non-zero status, and puts what
# it printed (out and err together) in the variable.
function(spusti premenna)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE vysledok OUTPUT_VARIABLE vystup
                  ERROR_VARIABLE vystup)
  if(NOT vysledok EQUAL 0)
    list(JOIN ARGN " " prikaz)
    chyba("${prikaz} failed (${vysledok}):\n${vystup}")
  endif()
  set(${premenna} "${vystup}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${VYSTUP}")
spusti(vystup "${CPACK}" --config "${BUILD}/CPackConfig.cmake" -B "${VYSTUP}")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architektura
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb "${VYSTUP}/tobrel_${VERZIA}_${architektura}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB baliky "${VYSTUP}/*.deb")
  chyba("no ${deb}; cpack made: ${baliky}")
endif()

# Control fields. Depends: the libraries found by shlibdeps and what is loaded at run time.
spusti(info dpkg-deb --info "${deb}")
foreach(pole "Package: tobrel" "Version: ${VERZIA}" "Architecture: ${architektura}")
  string(FIND "${info}" "\n ${pole}\n" miesto)
  if(miesto EQUAL -1)
    chyba("the control fields lack \"${pole}\":\n${info}")
  endif()
endforeach()
if(NOT info MATCHES "\n Depends: ([^\n]*)")
  chyba("no Depends:\n${info}")
endif()
string(REGEX REPLACE " \\([^)]*\\)" "" zavislosti "${CMAKE_MATCH_1}")
string(REPLACE ", " ";" zavislosti "${zavislosti}")
foreach(balik libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6
              libqt6svg6 qt6-translations-l10n fonts-liberation2)
  if(NOT balik IN_LIST zavislosti)
    chyba("Depends lacks ${balik}: ${zavislosti}")
  endif()
endforeach()

# Contents: exactly these files, owned by root, under /usr; folders open to all.
spusti(obsah dpkg-deb --contents "${deb}")
string(REGEX REPLACE "\n$" "" obsah "${obsah}")
string(REPLACE "\n" ";" riadky "${obsah}")
set(subory)
foreach(riadok ${riadky})
  if(NOT riadok MATCHES "^([-dl][-rwx]+) ([^ ]+) +[0-9]+ [-0-9]+ [:0-9]+ \\./(.*)$")
    chyba("unexpected line of the contents: ${riadok}")
  endif()
  set(polozka "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
  if(polozka MATCHES "^d" AND NOT polozka MATCHES "^drwxr-xr-x root/root ")
    chyba("a folder not open to all or not root's: ${riadok}")
  elseif(NOT polozka MATCHES "^d")
    list(APPEND subory "${polozka}")
  endif()
endforeach()
set(ocakavane
    "-rwxr-xr-x root/root usr/bin/tobrel"
    "-rwxr-xr-x root/root usr/bin/tobrel-spustit"
    "-rw-r--r-- root/root usr/share/applications/tobrel.desktop"
    "-rw-r--r-- root/root usr/share/doc/tobrel/changelog.gz"
    "-rw-r--r-- root/root usr/share/doc/tobrel/copyright"
    "-rw-r--r-- root/root usr/share/icons/hicolor/scalable/apps/tobrel.svg"
    "-rw-r--r-- root/root usr/share/man/man1/tobrel.1.gz"
    "lrwxrwxrwx root/root usr/share/man/man1/tobrel-spustit.1.gz -> tobrel.1.gz"
    "-rw-r--r-- root/root usr/share/man/sk/man1/tobrel.1.gz"
    "lrwxrwxrwx root/root usr/share/man/sk/man1/tobrel-spustit.1.gz -> tobrel.1.gz"
    "-rw-r--r-- root/root usr/share/metainfo/${ID}.metainfo.xml"
    "-rw-r--r-- root/root usr/share/tobrel/config.cfg")
foreach(velkost 16 32 48 64 128 256)
  list(APPEND ocakavane
       "-rw-r--r-- root/root usr/share/icons/hicolor/${velkost}x${velkost}/apps/tobrel.png")
endforeach()
list(SORT subory)
list(SORT ocakavane)
if(NOT subory STREQUAL ocakavane)
  list(JOIN subory "\n" subory)
  list(JOIN ocakavane "\n" ocakavane)
  chyba("the package holds:\n${subory}\nnot:\n${ocakavane}")
endif()

# lintian fails on errors; what else it says is shown with ctest -V.
spusti(vystup lintian --fail-on error --display-info "${deb}")
message("lintian:\n${vystup}")

# The installed files, read from the unpacked package.
set(koren "${VYSTUP}/koren")
spusti(vystup dpkg-deb --extract "${deb}" "${koren}")
spusti(vystup desktop-file-validate "${koren}/usr/share/applications/tobrel.desktop")
if(NOT vystup STREQUAL "")
  chyba("desktop-file-validate: ${vystup}")
endif()

set(metainfo "${koren}/usr/share/metainfo/${ID}.metainfo.xml")
spusti(vystup appstreamcli validate --no-net --explain "${metainfo}")
file(READ "${metainfo}" text)
foreach(ocakavany "<id>${ID}</id>" "<release version=\"${VERZIA}\""
                  "<launchable type=\"desktop-id\">tobrel.desktop</launchable>")
  string(FIND "${text}" "${ocakavany}" miesto)
  if(miesto EQUAL -1)
    chyba("the metainfo lacks ${ocakavany}")
  endif()
endforeach()

spusti(vystup gzip -dc "${koren}/usr/share/doc/tobrel/changelog.gz")
if(NOT vystup MATCHES "^tobrel \\(${VERZIA}\\) ")
  chyba("the changelog does not begin with version ${VERZIA}: ${vystup}")
endif()

# Each page, English and Slovak, read under the launcher's name, which is the same page; man
# says nothing on its error output. What each must tell, in its language: the synopsis, the
# headings (NADPISY, each on a line of its own) and the phrases (VETY) that show each thing
# the program does: search, sort, import, export, the folder's lock.
function(skontroluj_stranku priecinok)
  cmake_parse_arguments(PARSE_ARGV 1 stranka "" "" "NADPISY;VETY")
  set(stranka_gz "${koren}/usr/share/man/${priecinok}/tobrel-spustit.1.gz")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 LC_ALL=C.UTF-8
                          man --warnings -l "${stranka_gz}"
                  RESULT_VARIABLE vysledok OUTPUT_VARIABLE stranka ERROR_VARIABLE chyby)
  if(NOT vysledok EQUAL 0 OR NOT chyby STREQUAL "")
    chyba("man -l ${stranka_gz} (${vysledok}): ${chyby}")
  endif()
  set(hladane)
  foreach(nadpis ${stranka_NADPISY})
    list(APPEND hladane "\n${nadpis}\n")
  endforeach()
  # The phrases as one line: filling the text may break a line at any space.
  string(REGEX REPLACE "[ \n]+" " " plynule "${stranka}")
  foreach(veta ${stranka_VETY} "Kontakty/konN.jdb" ".tobrel.lock" "Tobrel ${VERZIA} "
               "Hľadať (Ctrl+F)" "Importovať kontakty..." "Exportovať do vCard..."
               "Nájdené kontakty" ".poskodeny")
    list(APPEND hladane "${veta}")
  endforeach()
  foreach(ocakavany ${hladane})
    string(FIND "${stranka}" "${ocakavany}" miesto)
    if(miesto EQUAL -1)
      string(FIND "${plynule}" "${ocakavany}" miesto)
    endif()
    if(miesto EQUAL -1)
      chyba("the manual page ${priecinok} lacks \"${ocakavany}\":\n${stranka}")
    endif()
  endforeach()
  set(stranka "${stranka}" PARENT_SCOPE)
endfunction()

skontroluj_stranku(man1
  NADPISY "SYNOPSIS" "DESCRIPTION" "FILES" "ENVIRONMENT" "EXIT STATUS"
  VETY "tobrel-spustit [FOLDER]" "Searching and sorting" "sorts the list by that column"
       "Import and export" "reads vCard files" "a second start in the same folder")
skontroluj_stranku(sk/man1
  NADPISY "POUŽITIE" "POPIS" "SÚBORY" "PROSTREDIE" "NÁVRATOVÁ HODNOTA"
  VETY "tobrel-spustit [PRIEČINOK]" "Používateľské príkazy" "Hľadanie a triedenie"
       "zoradí zoznam podľa neho" "Import a export" "prečíta súbory vCard"
       "druhé spustenie v tom istom priečinku")
foreach(anglicky "DESCRIPTION" "FILES" "EXIT STATUS" "User Commands")
  string(FIND "${stranka}" "${anglicky}" miesto)
  if(NOT miesto EQUAL -1)
    chyba("the Slovak manual page holds \"${anglicky}\":\n${stranka}")
  endif()
endforeach()
