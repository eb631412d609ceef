# What the install and package checks share.

# chyba(text...): fails the check with the texts joined.
function(chyba)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()
