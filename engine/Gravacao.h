#pragma once

// Writing a file whole or not at all: the preset files and the MIDI map.
//
// The data goes into a temporary file in the target's own folder, is flushed
// to the disk, and only then takes the target's name, so a crash or a kill at
// any moment leaves either the old file or the new one, never a part. The
// temporary file's name is hidden, short and of fixed length, and carries
// nothing of the target's name or extension: a leftover one is never taken
// for a preset, and a target name that the file system can hold never fails
// because the temporary name would be longer.

#include <juce_core/juce_core.h>

namespace gravacao
{
enum class Resultado
{
    gravado,   // the target now holds the data
    nomeLongo, // the target's name is longer than its file system allows
    falhou     // anything else; the target is as it was
};

Resultado gravar (const juce::File& destino, const void* dados, size_t tamanho);

// The element as the framework's default XML text (UTF-8 declaration, lines
// wrapped at 60 columns, CR LF line ends).
Resultado gravar (const juce::File& destino, const juce::XmlElement& xml);

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
// Writes all of `tamanho` bytes to the open descriptor, going on after short
// writes and interrupted ones; false when the system refuses the rest (a
// full disk, a file-size limit).
bool escreverTudo (int fd, const char* dados, size_t tamanho);
#endif
} // namespace gravacao
