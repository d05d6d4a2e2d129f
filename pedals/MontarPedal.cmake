# Assembles one pedal bundle from the probe's binary (cmake -P script).
#
#   -DNOME=<bundle name without .vst3>   -DDESTINO=<folder that gets <NOME>.vst3>
#   -DFONTE=<folder with ficha.json and/or sonda.json>
#   -DSO=<probe .so, empty for a bundle without binary>   -DARQ=<machine, e.g. x86_64>
#   -DBUNDLE_ID=<identifier, empty for no Info.plist>
#   -DGERADOR=<picture generator>   -DCARIMBO=<stamp file written last>

foreach(v NOME DESTINO FONTE ARQ GERADOR CARIMBO)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "MontarPedal.cmake: ${v} not given")
    endif()
endforeach()

set(bundle "${DESTINO}/${NOME}.vst3")
set(recursos "${bundle}/Contents/Resources/pedalboard")

# Always from scratch, so a file dropped from a fixture does not linger.
file(REMOVE_RECURSE "${bundle}")
file(MAKE_DIRECTORY "${bundle}/Contents")

if(SO)
    # JUCE's host loads Contents/<machine>-linux/<bundle name>.so. A real copy,
    # not a link: the loader would share one image between hard links, and
    # each bundle must find its own path.
    file(MAKE_DIRECTORY "${bundle}/Contents/${ARQ}-linux")
    file(COPY_FILE "${SO}" "${bundle}/Contents/${ARQ}-linux/${NOME}.so")
endif()

if(BUNDLE_ID)
    file(WRITE "${bundle}/Contents/Info.plist"
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
    <key>CFBundleIdentifier</key>
    <string>${BUNDLE_ID}</string>
    <key>CFBundleName</key>
    <string>${NOME}</string>
    <key>CFBundlePackageType</key>
    <string>BNDL</string>
    <key>CFBundleShortVersionString</key>
    <string>1.0</string>
</dict>
</plist>
")
endif()

if(EXISTS "${FONTE}/sonda.json")
    file(MAKE_DIRECTORY "${recursos}")
    file(COPY_FILE "${FONTE}/sonda.json" "${recursos}/sonda.json")
endif()

if(EXISTS "${FONTE}/ficha.json")
    file(MAKE_DIRECTORY "${recursos}")
    file(COPY_FILE "${FONTE}/ficha.json" "${recursos}/ficha.json")

    file(READ "${FONTE}/ficha.json" ficha)
    string(JSON foto ERROR_VARIABLE semFoto GET "${ficha}" foto)
    if(semFoto)
        set(foto "foto.png")
    endif()

    set(sonda "${FONTE}/sonda.json")
    if(NOT EXISTS "${sonda}")
        set(sonda "${FONTE}/nao-existe.json")
    endif()
    execute_process(COMMAND "${GERADOR}" "${FONTE}/ficha.json" "${sonda}" "${recursos}/${foto}"
                    RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "picture of ${NOME}: generator failed (${resultado})")
    endif()
endif()

file(TOUCH "${CARIMBO}")
