#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

// A pedal picture as the catalogue keeps it: decoded, with its average
// colour (invalid with 0xff3a3a3a when the file is missing, unreadable or
// undecodable).
struct FotoDecodificada
{
    juce::Image foto;
    juce::uint32 cor = 0xff3a3a3a;
};

using FotoCompartilhada = std::shared_ptr<const FotoDecodificada>;

// Decoded pedal pictures shared by every catalogue in the process: a
// project with several Zirvano tracks decodes and holds each picture once.
// A picture is found again by its file's path and identity (size,
// modification and status-change times, file number); a file that changed
// in any of these, or that no longer opens, is read and decoded anew. The
// cache only refers to what its callers hold: when the last
// FotoCompartilhada of a picture goes, so does its entry.
//
// Any thread. The lock inside is held only to look up and record entries,
// never while a file is read or decoded; the audio thread never comes here.
namespace CacheDeFotos
{
// The picture in `arquivo`; never null.
FotoCompartilhada obter (const juce::File& arquivo);

// How many pictures the cache refers to.
int quantas();
} // namespace CacheDeFotos
