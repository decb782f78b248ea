# What `cmake --install` puts in place: the program, the simulated instrument,
# the stand-in analysis program, the menu entry, the icon, the software
# centres' description, the manual pages, the copyright and the changelog, in
# the usual freedesktop and Debian folders of the prefix.
include(GNUInstallDirs)

if(TARGET lumko)
  install(TARGETS lumko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
foreach(outil lumko-instrument lumko-recepteur)
  if(TARGET ${outil})
    install(TARGETS ${outil} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/packaging/lumko.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The same drawing as the one built into the program, so the menu and the
# window show one icon.
install(FILES ${PROJECT_SOURCE_DIR}/src/spectrum/icones/lumko.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# What Debian wants beside the programs: the copyright in its machine-readable
# form (the licence's text is the system's own GPL-3), the changelog, and a
# manual page for each program in French and in English. Each page is written
# from one source holding both languages (packaging/man/<program>.txt).
# Compressed files carry neither name nor date (gzip -n), so that two builds
# give the same package.
find_program(LUMKO_AWK NAMES awk mawk gawk REQUIRED)
find_program(LUMKO_GZIP gzip REQUIRED)
set(lumko_doc ${CMAKE_INSTALL_DATADIR}/doc/lumko)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${lumko_doc})

set(lumko_journal ${PROJECT_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${lumko_journal}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${lumko_journal}
  COMMAND ${LUMKO_GZIP} -9nf ${lumko_journal}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
install(FILES ${lumko_journal}.gz DESTINATION ${lumko_doc})
set(lumko_documents ${lumko_journal}.gz)

set(lumko_man ${PROJECT_SOURCE_DIR}/packaging/man)
foreach(programme lumko lumko-instrument lumko-recepteur)
  if(NOT TARGET ${programme})
    continue()
  endif()
  foreach(langue fr en)
    set(dossier man1)
    if(langue STREQUAL "fr")
      set(dossier fr/man1)
    endif()
    set(page ${PROJECT_BINARY_DIR}/man/${dossier}/${programme}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man/${dossier}
      COMMAND ${LUMKO_AWK} -v langue=${langue} -v version=${PROJECT_VERSION} -v sortie=${page}
              -f ${lumko_man}/page-manuel.awk ${lumko_man}/${programme}.txt
      COMMAND ${LUMKO_GZIP} -9nf ${page}
      DEPENDS ${lumko_man}/page-manuel.awk ${lumko_man}/${programme}.txt
      VERBATIM)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${dossier})
    list(APPEND lumko_documents ${page}.gz)
  endforeach()
endforeach()
add_custom_target(lumko_documents ALL DEPENDS ${lumko_documents})

# The programs' pages list their options as their --help prints them.
if(LUMKO_BUILD_TESTS)
  foreach(programme lumko lumko-instrument lumko-recepteur)
    if(TARGET ${programme})
      add_test(NAME PageManuel.${programme}
               COMMAND sh ${lumko_man}/verifie-aide.sh $<TARGET_FILE:${programme}>
                       ${lumko_man}/${programme}.txt)
      set_tests_properties(PageManuel.${programme} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endforeach()
endif()

# What software centres show of Lumko (AppStream), beside its menu entry.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.lumko.lumko.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
