# Checks every #include "<folder>/..." under src/ against the layering table
# of docs/ARCHITECTURE.md ("Folder | Library | Holds | May use"): a folder may
# include its own headers and those of the folders its row names, and what
# those may use in turn; "everything above" is every folder of the rows before
# it, "everything" every folder of the table.
#
# Run as: cmake -DRACINE=<source dir> -DEXCEPTIONS=<file> -P RegleInclusions.cmake
#
# EXCEPTIONS lists the includes known to break the table, one per line,
# "<file under src/>: <included path>" (# starts a comment). The list may only
# shrink: an exception that no longer occurs fails the check as well, so that
# it is struck off when its include goes.

cmake_minimum_required(VERSION 3.25)

if(NOT RACINE OR NOT EXCEPTIONS)
  message(FATAL_ERROR "RACINE and EXCEPTIONS are required")
endif()

# ---- The table -------------------------------------------------------------

file(STRINGS ${RACINE}/docs/ARCHITECTURE.md lignes_doc ENCODING UTF-8)
set(dossiers "")
set(dans_table FALSE)
foreach(ligne IN LISTS lignes_doc)
  if(ligne MATCHES "^\\| *Folder *\\| *Library *\\| *Holds *\\| *May use *\\|")
    set(dans_table TRUE)
    continue()
  endif()
  if(NOT dans_table)
    continue()
  endif()
  if(NOT ligne MATCHES "^\\|")
    break()
  endif()
  if(NOT ligne MATCHES "^\\| *`src/([^`]+)/` *\\|")
    continue()
  endif()
  set(dossier ${CMAKE_MATCH_1})
  # The last cell: what the folder may use.
  string(REGEX MATCH "\\|([^|]*)\\| *$" _ "${ligne}")
  set(cellule "${CMAKE_MATCH_1}")
  set(permis "")
  if(cellule MATCHES "everything above")
    set(permis ${dossiers})
  elseif(cellule MATCHES "everything")
    set(permis "*")
  else()
    string(REPLACE "," ";" noms "${cellule}")
    foreach(nom IN LISTS noms)
      string(STRIP "${nom}" nom)
      string(REPLACE "`" "" nom "${nom}")
      if(nom IN_LIST dossiers)
        list(APPEND permis ${nom})
      endif()
    endforeach()
  endif()
  list(APPEND dossiers ${dossier})
  set(permis_${dossier} ${permis})
endforeach()

if(NOT dossiers)
  message(FATAL_ERROR "no layering table found in docs/ARCHITECTURE.md")
endif()

# What each folder may reach, what its uses may use included.
foreach(dossier IN LISTS dossiers)
  if("*" IN_LIST permis_${dossier})
    set(atteint_${dossier} ${dossiers})
    continue()
  endif()
  set(atteint ${dossier})
  foreach(autre IN LISTS permis_${dossier})
    list(APPEND atteint ${atteint_${autre}})
  endforeach()
  list(REMOVE_DUPLICATES atteint)
  set(atteint_${dossier} ${atteint})
endforeach()

# The folder of the table a path lies in (the longest that matches), empty
# when none does.
function(dossier_de chemin resultat)
  set(trouve "")
  foreach(d IN LISTS dossiers)
    string(LENGTH "${d}" n)
    string(LENGTH "${trouve}" m)
    if((chemin MATCHES "^${d}/") AND n GREATER m)
      set(trouve ${d})
    endif()
  endforeach()
  set(${resultat} "${trouve}" PARENT_SCOPE)
endfunction()

# ---- The exceptions --------------------------------------------------------

set(exceptions "")
if(EXISTS ${EXCEPTIONS})
  file(STRINGS ${EXCEPTIONS} lignes_exceptions ENCODING UTF-8)
  foreach(ligne IN LISTS lignes_exceptions)
    string(REGEX REPLACE "#.*$" "" ligne "${ligne}")
    string(STRIP "${ligne}" ligne)
    if(ligne STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE " *: *" ": " ligne "${ligne}")
    list(APPEND exceptions "${ligne}")
  endforeach()
endif()

# ---- The sources -----------------------------------------------------------

file(GLOB_RECURSE sources RELATIVE ${RACINE}/src ${RACINE}/src/*.h ${RACINE}/src/*.cpp)
list(SORT sources)
set(fautes "")
set(rencontrees "")
foreach(source IN LISTS sources)
  dossier_de("${source}" origine)
  if(origine STREQUAL "")
    continue()
  endif()
  file(STRINGS ${RACINE}/src/${source} inclusions REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(inclusion IN LISTS inclusions)
    string(REGEX MATCH "\"([^\"]+)\"" _ "${inclusion}")
    set(chemin "${CMAKE_MATCH_1}")
    dossier_de("${chemin}" cible)
    if(cible STREQUAL "" OR cible IN_LIST atteint_${origine})
      continue()
    endif()
    set(cle "${source}: ${chemin}")
    if(cle IN_LIST exceptions)
      list(APPEND rencontrees "${cle}")
    else()
      list(APPEND fautes "  ${cle} (${origine} may not use ${cible})")
    endif()
  endforeach()
endforeach()

set(perimees "")
foreach(e IN LISTS exceptions)
  if(NOT e IN_LIST rencontrees)
    list(APPEND perimees "  ${e}")
  endif()
endforeach()

if(fautes)
  list(JOIN fautes "\n" texte)
  message(SEND_ERROR "Includes that break the layering table of docs/ARCHITECTURE.md:\n${texte}")
endif()
if(perimees)
  list(JOIN perimees "\n" texte)
  message(SEND_ERROR "Exceptions that no longer occur: strike them off ${EXCEPTIONS}:\n${texte}")
endif()
if(NOT fautes AND NOT perimees)
  list(LENGTH exceptions n)
  message(STATUS "Includes follow the layering table (${n} exceptions allowed)")
endif()
