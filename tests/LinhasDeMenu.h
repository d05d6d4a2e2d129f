#pragma once

// Menu tests: a built juce::PopupMenu read back as rows, so a test compares
// it with a table (ids, texts, enabled, ticked).

#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>
#include <vector>

namespace teste
{
struct LinhaDeMenu
{
    int id = 0;               // 0 for a separator or a section header
    juce::String texto;       // "---" for a separator, "# title" for a section header
    bool ativo = false;
    bool marcado = false;

    bool operator== (const LinhaDeMenu& o) const
    {
        return id == o.id && texto == o.texto && ativo == o.ativo && marcado == o.marcado;
    }
};

inline std::ostream& operator<< (std::ostream& s, const LinhaDeMenu& l)
{
    return s << "{" << l.id << ", \"" << l.texto.toStdString() << "\", " << (l.ativo ? "ativo" : "inativo") << ", "
             << (l.marcado ? "marcado" : "-") << "}";
}

inline std::vector<LinhaDeMenu> linhas (const juce::PopupMenu& menu)
{
    std::vector<LinhaDeMenu> r;
    juce::PopupMenu::MenuItemIterator it (menu);
    while (it.next())
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            r.push_back ({ 0, "---", false, false });
        else if (item.isSectionHeader)
            r.push_back ({ 0, "# " + item.text, false, false });
        else
            r.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked });
    }
    return r;
}

// Rows of a table: enabled and not ticked unless said.
inline LinhaDeMenu item (int id, const char* textoUtf8, bool ativo = true, bool marcado = false)
{
    return { id, juce::String::fromUTF8 (textoUtf8), ativo, marcado };
}
inline LinhaDeMenu separador() { return { 0, "---", false, false }; }
inline LinhaDeMenu cabecalho (const char* textoUtf8) { return { 0, "# " + juce::String::fromUTF8 (textoUtf8), false, false }; }
} // namespace teste
