# Installs the build BUILD into a fresh PREFIX and checks what a desktop and a first start
# need there. Run by ctest: cmake -DBUILD=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -P this
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/skusky.cmake)

function(obsah_hex subor ocakavane)
  if(NOT EXISTS "${subor}")
    chyba("missing: ${subor}")
  endif()
  file(READ "${subor}" hex HEX)
  if(NOT hex STREQUAL ocakavane)
    chyba("${subor} holds ${hex}, not ${ocakavane}")
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE vysledok OUTPUT_QUIET)
if(NOT vysledok EQUAL 0)
  chyba("cmake --install failed: ${vysledok}")
endif()

set(bin "${PREFIX}/${BINDIR}")
set(share "${PREFIX}/${DATADIR}")
foreach(program tobrel tobrel-spustit)
  execute_process(COMMAND test -f "${bin}/${program}" -a -x "${bin}/${program}"
                  RESULT_VARIABLE vysledok)
  if(NOT vysledok EQUAL 0)
    chyba("not an installed program: ${bin}/${program}")
  endif()
endforeach()
if(NOT EXISTS "${share}/icons/hicolor/scalable/apps/tobrel.svg")
  chyba("missing the SVG icon")
endif()

# Each PNG is a square of its folder's size: the width and height of its IHDR chunk.
foreach(velkost 16 32 48 64 128 256)
  set(png "${share}/icons/hicolor/${velkost}x${velkost}/apps/tobrel.png")
  if(NOT EXISTS "${png}")
    chyba("missing: ${png}")
  endif()
  file(READ "${png}" hlavicka HEX LIMIT 24)
  string(SUBSTRING "${hlavicka}" 0 16 podpis)
  string(SUBSTRING "${hlavicka}" 32 16 rozmery)
  math(EXPR strana "${velkost}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" strana "${strana}")
  string(LENGTH "${strana}" dlzka)
  math(EXPR doplnit "8 - ${dlzka}")
  string(REPEAT "0" ${doplnit} nuly)
  set(strana "${nuly}${strana}")
  if(NOT podpis STREQUAL "89504e470d0a1a0a" OR NOT rozmery STREQUAL "${strana}${strana}")
    chyba("${png} is not a ${velkost}x${velkost} PNG: ${hlavicka}")
  endif()
endforeach()

set(polozka "${share}/applications/tobrel.desktop")
if(NOT EXISTS "${polozka}")
  chyba("missing the desktop entry")
endif()
file(STRINGS "${polozka}" riadky ENCODING UTF-8)
foreach(ocakavany "[Desktop Entry]" "Type=Application" "Name=Tobrel" "Exec=tobrel-spustit %F"
                  "Icon=tobrel" "Terminal=false" "Categories=Office;ContactManagement;"
                  "MimeType=text/vcard;text/x-vcard;text/directory;"
                  "Comment=Adresár osobných kontaktov")
  if(NOT ocakavany IN_LIST riadky)
    chyba("the desktop entry lacks the line ${ocakavany}")
  endif()
endforeach()

obsah_hex("${share}/tobrel/config.cfg" "300d0a")

# The launcher, with a stand-in for the program that notes where it was started and its
# arguments, one a line.
set(domov "${PREFIX}/domov")
set(zapis "${PREFIX}/spustene.txt")
file(WRITE "${bin}/tobrel" "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$TOBREL_SKUSKA\"\n")
file(CHMOD "${bin}/tobrel" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(MAKE_DIRECTORY "${domov}")

# The launcher runs under the common umask 022, which must not loosen the store it makes.
file(WRITE "${PREFIX}/umask.sh" "umask 022\nexec \"$@\"\n")
# spusti(folder [files...] [ARGUMENTY arguments...]): runs the launcher with the arguments
# from the folder `tu` and expects the program in `folder` with the files as its arguments.
file(MAKE_DIRECTORY "${PREFIX}/tu")
file(REAL_PATH "${PREFIX}/tu" tu)
function(spusti ocakavany_priecinok)
  cmake_parse_arguments(PARSE_ARGV 1 spustenie "" "" "ARGUMENTY")
  file(REMOVE "${zapis}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=TOBREL_VZOR "HOME=${domov}"
                          "TOBREL_SKUSKA=${zapis}" sh "${PREFIX}/umask.sh"
                          "${bin}/tobrel-spustit" ${spustenie_ARGUMENTY}
                  WORKING_DIRECTORY "${tu}" RESULT_VARIABLE vysledok ERROR_VARIABLE chyby)
  if(NOT vysledok EQUAL 0 OR NOT EXISTS "${zapis}")
    chyba("tobrel-spustit ${spustenie_ARGUMENTY} failed (${vysledok}): ${chyby}")
  endif()
  file(READ "${zapis}" spustene)
  file(REAL_PATH "${ocakavany_priecinok}" skutocny)
  string(JOIN "\n" ocakavane "${skutocny}" ${spustenie_UNPARSED_ARGUMENTS})
  if(NOT spustene STREQUAL "${ocakavane}\n")
    chyba("the program ran as \"${spustene}\", not as \"${ocakavane}\"")
  endif()
endfunction()

function(prava cesta ocakavane)
  execute_process(COMMAND stat -c %a "${cesta}" OUTPUT_VARIABLE mod
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mod STREQUAL ocakavane)
    chyba("${cesta} has mode ${mod}, not ${ocakavane}")
  endif()
endfunction()

# A first start makes ~/Tobrel as an empty store, for its owner only whatever the umask.
spusti("${domov}/Tobrel")
obsah_hex("${domov}/Tobrel/config.cfg" "300d0a")
prava("${domov}/Tobrel/config.cfg" 600)
foreach(priecinok Tobrel Tobrel/Kontakty Tobrel/Nastavenia)
  prava("${domov}/${priecinok}" 700)
endforeach()
foreach(podpriecinok Kontakty Nastavenia)
  file(GLOB obsah "${domov}/Tobrel/${podpriecinok}/*")
  if(NOT IS_DIRECTORY "${domov}/Tobrel/${podpriecinok}" OR obsah)
    chyba("${podpriecinok} is not an empty folder")
  endif()
endforeach()

# An existing store is left as it is.
file(WRITE "${domov}/Tobrel/config.cfg" "1\r\n")
file(WRITE "${domov}/Tobrel/Kontakty/kon1.jdb" "x\r\n")
spusti("${domov}/Tobrel")
obsah_hex("${domov}/Tobrel/config.cfg" "310d0a")
obsah_hex("${domov}/Tobrel/Kontakty/kon1.jdb" "780d0a")

# A folder given by name that exists but is empty becomes a store too, and so does one that
# does not exist yet.
file(MAKE_DIRECTORY "${domov}/ina")
spusti("${domov}/ina" ARGUMENTY "${domov}/ina")
obsah_hex("${domov}/ina/config.cfg" "300d0a")
spusti("${domov}/nova" ARGUMENTY "${domov}/nova")
obsah_hex("${domov}/nova/config.cfg" "300d0a")

# Files, as a desktop passes them: with a folder, or alone for the default folder. A
# relative one is taken from where the launcher started, and a missing one is a file too
# when it is not the only argument.
file(WRITE "${tu}/jan.vcf" "BEGIN:VCARD\r\n")
file(WRITE "${tu}/eva novakova.vcf" "BEGIN:VCARD\r\n")
spusti("${domov}/ina" "${tu}/jan.vcf" "/niekde/eva.vcf"
       ARGUMENTY "${domov}/ina" "jan.vcf" "/niekde/eva.vcf")
spusti("${domov}/Tobrel" "${tu}/jan.vcf" ARGUMENTY "jan.vcf")
spusti("${domov}/Tobrel" "${tu}/eva novakova.vcf" "${tu}/jan.vcf"
       ARGUMENTY "eva novakova.vcf" "${tu}/jan.vcf")
spusti("${domov}/Tobrel" "${tu}/chyba.vcf" "${tu}/jan.vcf" ARGUMENTY "chyba.vcf" "jan.vcf")
if(EXISTS "${tu}/chyba.vcf")
  chyba("a missing file beside another was made into a folder")
endif()
