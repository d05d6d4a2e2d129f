# JUCE 7.0.5 as Debian ships it, with three of its faults mended, compiled
# into everything this build makes (the plug-in, the probe the pedals are
# assembled from, the tests, the benchmarks, the fuzz programs).
#
# Debian's modules are copied into the build folder at configure time, our
# own small edits are applied to the copy, and every JUCE target that
# find_package(JUCE) made is pointed at the copy. Nothing of JUCE is kept in
# the repository: each edit is the text it looks for and the text it puts in
# its place. When a text is not found exactly once (another JUCE), the
# configure stops: the build never goes on with an unmended framework.
#
# Included right after find_package(JUCE), in the same folder.

set(zirvano_juce_origem "${JUCE_MODULES_DIR}")
set(zirvano_juce_copia "${CMAKE_BINARY_DIR}/juce/modules")

if(NOT IS_DIRECTORY "${zirvano_juce_origem}/juce_core")
    message(FATAL_ERROR "JUCE's modules are not at '${zirvano_juce_origem}'")
endif()

# The files mended below: copied apart, then written by zirvano_remendo.
set(zirvano_remendados
    juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    juce_events/messages/juce_MessageManager.cpp
    juce_gui_basics/native/juce_linux_Windowing.cpp)

# The copy: file(COPY) keeps the files' times and skips those already there,
# so a configure again recompiles nothing. The mended files are written apart,
# and only when their text changes.
set(zirvano_fora "")
foreach(arquivo ${zirvano_remendados})
    get_filename_component(nome "${arquivo}" NAME)
    list(APPEND zirvano_fora PATTERN "${nome}" EXCLUDE)
endforeach()
file(COPY "${zirvano_juce_origem}/" DESTINATION "${zirvano_juce_copia}" ${zirvano_fora})

# zirvano_remendo(<file under modules/> <what it mends> <text found> <text put>):
# the copy of that file gets Debian's text with the one edit. (file(READ)
# drops the carriage returns of Debian's CRLF sources: the texts here have
# plain line ends, and so has the mended copy.)
function(zirvano_remendo arquivo porque procurado novo)
    set(fonte "${zirvano_juce_origem}/${arquivo}")
    if(NOT EXISTS "${fonte}")
        message(FATAL_ERROR "JUCE mend: '${fonte}' is not there (not JUCE 7.0.5?)")
    endif()
    file(READ "${fonte}" texto)

    string(REPLACE "${procurado}" "" sem "${texto}")
    string(LENGTH "${texto}" tamanho)
    string(LENGTH "${sem}" tamanhoSem)
    string(LENGTH "${procurado}" tamanhoProcurado)
    math(EXPR vezes "(${tamanho} - ${tamanhoSem}) / ${tamanhoProcurado}")
    if(NOT vezes EQUAL 1)
        message(FATAL_ERROR "JUCE mend of ${arquivo} (${porque}): the text it mends was found "
                            "${vezes} times in ${fonte}, not once. This is not the JUCE 7.0.5 "
                            "these mends were written for: see cmake/RemendosJuce.cmake.\n"
                            "Text looked for:\n${procurado}")
    endif()
    string(REPLACE "${procurado}" "${novo}" texto "${texto}")

    set(destino "${zirvano_juce_copia}/${arquivo}")
    set(atual "")
    if(EXISTS "${destino}")
        file(READ "${destino}" atual)
    endif()
    if(NOT atual STREQUAL texto)
        file(WRITE "${destino}" "${texto}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${fonte}")
    message(STATUS "JUCE mended: ${arquivo} (${porque})")
endfunction()

# A host that gives all of a plug-in's views one run loop (every host seen,
# JUCE's own hosting among them): the view that goes must take one entry of
# that run loop with it, not all of them, or every other view of the same
# plug-in binary loses its event source and freezes.
zirvano_remendo(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "a view that goes must leave the other views their host run loop"
    [==[refreshAttachedEventLoop ([this, runLoop] { hostRunLoops.erase (runLoop); });]==]
    [==[refreshAttachedEventLoop ([this, runLoop]
            {
                // One view goes: one entry of its run loop, which the other
                // views of this binary may share.
                const auto entry = hostRunLoops.find (runLoop);

                if (entry != hostRunLoops.end())
                    hostRunLoops.erase (entry);
            });]==])

# A thread leaving the message-manager lock must not return while the message
# thread is still inside the blocking message's signalling of that lock: the
# lock (its event, its flags) often lives on the leaving thread's stack. The
# message thread signals only under the blocking message's critical section
# and only through its owner pointer: the leaving thread takes that section
# and clears the pointer, as a taker that gives up already does.
zirvano_remendo(juce_events/messages/juce_MessageManager.cpp
    "leaving the message-manager lock must wait for the message thread to stop signalling it"
    [==[        if (blockingMessage != nullptr)
        {
            blockingMessage->releaseEvent.signal();
            blockingMessage = nullptr;
        }]==]
    [==[        if (blockingMessage != nullptr)
        {
            // The message thread may still be signalling this lock: wait for
            // it to finish, and leave it nothing that points here.
            {
                const ScopedLock detach (blockingMessage->ownerCriticalSection);
                blockingMessage->owner.set (nullptr);
            }

            blockingMessage->releaseEvent.signal();
            blockingMessage = nullptr;
        }]==])


# X events are read only when the connection's socket polls readable (by the
# app's own loop, or by a host's run loop that watches it for a plug-in). Any
# other X call that waits for the server (a paint's flush, a reply, on any
# thread) can move events that already arrived into Xlib's own queue: the
# socket is empty then, and a click or a key waits there until some later
# event comes, for ever on a still screen. A window's 60 Hz frame tick, after
# its paint, looks at that queue and, when events wait there, sends the
# connection an event of its own (to the framework's hidden message window,
# whose events are dropped), so the socket reads as ready and everything
# queued is handled in order.
zirvano_remendo(juce_gui_basics/native/juce_linux_Windowing.cpp
    "events already read from the X connection must not wait for a later one"
    [==[        vBlankListeners.call ([] (auto& l) { l.onVBlank(); });

        if (repainter != nullptr)
            repainter->dispatchDeferredRepaints();
    }]==]
    [==[        vBlankListeners.call ([] (auto& l) { l.onVBlank(); });

        if (repainter != nullptr)
            repainter->dispatchDeferredRepaints();

        wakeForEventsAlreadyRead();
    }

    // Events waiting in Xlib's queue with nothing left on the socket to say
    // so: one event of our own makes the socket ready, and whoever polls it
    // handles them all.
    static void wakeForEventsAlreadyRead()
    {
        extern ::Window juce_messageWindowHandle;
        auto* x = X11Symbols::getInstance();
        auto* display = XWindowSystem::getInstance()->getDisplay();

        if (display == nullptr || juce_messageWindowHandle == 0)
            return;

        XWindowSystemUtilities::ScopedXLock xLock;

        if (x->xEventsQueued (display, QueuedAlready) == 0)
            return;

        XEvent wake {};
        wake.xclient.type = ClientMessage;
        wake.xclient.display = display;
        wake.xclient.window = juce_messageWindowHandle;
        wake.xclient.format = 32;
        x->xSendEvent (display, juce_messageWindowHandle, False, NoEventMask, &wake);
        x->xFlush (display);
    }]==])

# Every JUCE target made so far in this folder (find_package made them all,
# and nothing else yet) takes its sources and include folders from the copy.
set(zirvano_propriedades
    INTERFACE_SOURCES INTERFACE_INCLUDE_DIRECTORIES INTERFACE_LINK_DIRECTORIES
    INTERFACE_JUCE_MODULE_SOURCES INTERFACE_JUCE_MODULE_HEADERS INTERFACE_JUCE_MODULE_PATH)
get_property(zirvano_alvos DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
list(FILTER zirvano_alvos INCLUDE REGEX "^juce_")
if(NOT zirvano_alvos)
    message(FATAL_ERROR "JUCE mend: no JUCE target to point at the mended copy")
endif()
foreach(alvo ${zirvano_alvos})
    foreach(propriedade ${zirvano_propriedades})
        get_property(definida TARGET ${alvo} PROPERTY ${propriedade} SET)
        if(NOT definida)
            continue()
        endif()
        get_property(valor TARGET ${alvo} PROPERTY ${propriedade})
        string(REPLACE "${zirvano_juce_origem}" "${zirvano_juce_copia}" valor "${valor}")
        set_property(TARGET ${alvo} PROPERTY ${propriedade} "${valor}")
        string(FIND "${valor}" "${zirvano_juce_origem}/" resto)
        if(NOT resto EQUAL -1)
            message(FATAL_ERROR "JUCE mend: ${alvo}'s ${propriedade} still names Debian's modules")
        endif()
    endforeach()
endforeach()

# Where this build's JUCE modules are, for a folder that names one of their
# files (pedals/CMakeLists.txt).
set(JUCE_MODULES_DIR "${zirvano_juce_copia}" CACHE INTERNAL "The path to JUCE modules")
