# The manual pages of one language from install/tobrel.1.in, which holds both: a line "@sk"
# starts text of the Slovak page only, "@en" of the English page only, "@@" of both.
# tobrel_manualova_stranka(SOURCE LANGUAGE OUTPUT) keeps the text of LANGUAGE and the shared
# text, then fills in the @VARIABLES@ as configure_file does.
function(tobrel_manualova_stranka zdroj jazyk vystup)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${zdroj}")
  file(READ "${zdroj}" zvysok)
  # Searched as text, not as a list of lines: the page's brackets and semicolons would
  # split a list wrongly.
  set(stranka "")
  set(blok "@@")
  while(TRUE)
    string(FIND "${zvysok}" "\n@" miesto)
    if(miesto EQUAL -1)
      set(kus "${zvysok}")
    else()
      math(EXPR dlzka "${miesto} + 1")
      string(SUBSTRING "${zvysok}" 0 ${dlzka} kus)
    endif()
    if(blok STREQUAL "@@" OR blok STREQUAL "@${jazyk}")
      string(APPEND stranka "${kus}")
    endif()
    if(miesto EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${zvysok}" ${dlzka} -1 zvysok)
    string(REGEX MATCH "^@[^\n]*" blok "${zvysok}")
    if(NOT blok MATCHES "^@(@|sk|en)$")
      message(FATAL_ERROR "${zdroj}: a line starts with \"${blok}\", not @@, @sk or @en")
    endif()
    string(LENGTH "${blok}" dlzka)
    string(SUBSTRING "${zvysok}" ${dlzka} -1 zvysok)
    # The marker's own line end.
    string(SUBSTRING "${zvysok}" 1 -1 zvysok)
  endwhile()
  file(CONFIGURE OUTPUT "${vystup}" CONTENT "${stranka}" @ONLY)
endfunction()
