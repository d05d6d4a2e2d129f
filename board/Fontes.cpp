#include "Fontes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The family JUCE 7.0.5 picks as its default sans-serif on a Debian system
// with only the DejaVu fonts. Its own choice prefers Verdana, Bitstream Vera
// Sans, Luxi Sans and Liberation Sans when one of them is installed; naming
// the family keeps every machine on the same face.
const char* const familia = "DejaVu Sans";

// Style names as FreeType reports them for the DejaVu files (JUCE matches the
// style text exactly, and has no "Italic" style for DejaVu Sans: its slanted
// face is "Oblique").
const char* const estiloNormal = "Book";
const char* const estiloNegrito = "Bold";
const char* const estiloObliquo = "Oblique";
const char* const estiloCondensadoNegrito = "Condensed Bold";
} // namespace

namespace fontes
{
juce::Font padrao (float altura)           { return { familia, estiloNormal, altura }; }
juce::Font negrito (float altura)          { return { familia, estiloNegrito, altura }; }
juce::Font italico (float altura)          { return { familia, estiloObliquo, altura }; }
juce::Font tituloCondensado (float altura) { return { familia, estiloCondensadoNegrito, altura }; }
juce::Font tituloItalico (float altura)    { return { familia, estiloObliquo, altura }; }

void fixarPadrao()
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (familia);
}
} // namespace fontes
