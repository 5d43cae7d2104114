# Help pages. Their sources are resources/help/<language>/*.html with one shared style sheet;
# the build copies them, the style sheet and the program's own rendered icons into
# help/<language> beside the program, so the program finds its help in the build tree just as
# it does where it is installed. Included from resources/CMakeLists.txt, whose rendered
# pictures (${RES_OUT}) the pages show.
set(LX_HELP_LANGUAGES en de)
set(LX_HELP_PAGES
    index.html search.html window.html projects.html import.html airdomo.html chart.html
    choose.html check.html settings.html derived.html print.html preferences.html update.html
    limits.html pattern.html)
set(LX_HELP_ICONS
    Lumentrax about chart checkrecording close dailypattern derived exit exportpdf false true flag_ger flag_uk help home importbin
    importcsv limits new next open previous print save saveas search settings updatecheck zoomfull
    zoomheight zoomin zoomout zoomwidth)

# The program's directory: every executable of the build is placed there.
set(LX_HELP_OUT ${CMAKE_BINARY_DIR}/help)
set(_lx_help_src ${CMAKE_CURRENT_SOURCE_DIR}/help)
set(_lx_help_files)
foreach(lang IN LISTS LX_HELP_LANGUAGES)
    set(out ${LX_HELP_OUT}/${lang})
    file(MAKE_DIRECTORY ${out}/icons)
    foreach(page IN LISTS LX_HELP_PAGES)
        add_custom_command(OUTPUT ${out}/${page}
            COMMAND ${CMAKE_COMMAND} -E copy ${_lx_help_src}/${lang}/${page} ${out}/${page}
            DEPENDS ${_lx_help_src}/${lang}/${page} VERBATIM)
        list(APPEND _lx_help_files ${out}/${page})
    endforeach()
    # Each language directory is complete by itself: the browser loads nothing outside it.
    add_custom_command(OUTPUT ${out}/help.css
        COMMAND ${CMAKE_COMMAND} -E copy ${_lx_help_src}/help.css ${out}/help.css
        DEPENDS ${_lx_help_src}/help.css VERBATIM)
    list(APPEND _lx_help_files ${out}/help.css)
    foreach(icon IN LISTS LX_HELP_ICONS)
        add_custom_command(OUTPUT ${out}/icons/${icon}.png
            COMMAND ${CMAKE_COMMAND} -E copy ${RES_OUT}/${icon}.png ${out}/icons/${icon}.png
            DEPENDS ${RES_OUT}/${icon}.png VERBATIM)
        list(APPEND _lx_help_files ${out}/icons/${icon}.png)
    endforeach()
endforeach()
add_custom_target(lxhelp ALL DEPENDS ${_lx_help_files})

# Installed as the directory "help" beside the installed program: exactly the files listed
# here, whatever else a build tree may hold.
foreach(lang IN LISTS LX_HELP_LANGUAGES)
    set(_lx_help_lang_files ${LX_HELP_OUT}/${lang}/help.css)
    foreach(page IN LISTS LX_HELP_PAGES)
        list(APPEND _lx_help_lang_files ${LX_HELP_OUT}/${lang}/${page})
    endforeach()
    set(_lx_help_lang_icons)
    foreach(icon IN LISTS LX_HELP_ICONS)
        list(APPEND _lx_help_lang_icons ${LX_HELP_OUT}/${lang}/icons/${icon}.png)
    endforeach()
    install(FILES ${_lx_help_lang_files} DESTINATION ${LX_INSTALL_APPDIR}/help/${lang})
    install(FILES ${_lx_help_lang_icons} DESTINATION ${LX_INSTALL_APPDIR}/help/${lang}/icons)
endforeach()
