// The built Zirvano.vst3's editor in a bare VST3 host's window: whatever
// size the host gives it, the editor keeps its limits, and a host that sets
// a size without asking first hears back the size the editor took. Needs a
// display (run under a virtual X server); skipped without one.

#include "Ambiente.h"
#include "CasaDoHost.h"
#include "HostVst3Cru.h"
#include "VistaVst3Crua.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

R limitado (Steinberg::IPlugView& vista, R pedido)
{
    Steinberg::ViewRect r { pedido.getX(), pedido.getY(), pedido.getRight(), pedido.getBottom() };
    if (vista.checkSizeConstraint (&r) != Steinberg::kResultTrue)
        return {};
    return { r.left, r.top, r.getWidth(), r.getHeight() };
}
} // namespace

TEST (TamanhoNoHostJanela, OEditorGuardaSeusLimitesQualquerLadoQuePeca)
{
    if (! teste::temTela())
        GTEST_SKIP() << "no display";

    ASSERT_EQ (teste::arrumarCasa ({}), "");
    juce::String erro;
    auto h = teste::HostCru::abrir (teste::bundleZirvano(), "Ardour", erro);
    ASSERT_NE (h, nullptr) << erro;
    auto v = teste::VistaCrua::abrir (*h, erro);
    ASSERT_NE (v, nullptr) << erro;
    ASSERT_TRUE (teste::esperarAte ([&] { return v->tamanho() == R (0, 0, 1280, 800); })) << v->tamanho().toString();
    ASSERT_EQ (v->vista->canResize(), Steinberg::kResultTrue);

    struct Caso
    {
        R pedido, tomado;
    };
    const Caso casos[] = {
        { { 0, 0, 1000, 626 }, { 0, 0, 1060, 660 } },   // below both minimums
        { { 0, 0, 700, 900 }, { 0, 0, 1060, 900 } },    // too narrow only
        { { 0, 0, 4000, 3000 }, { 0, 0, 3200, 2200 } }, // above both maximums
        { { 0, 0, 1500, 900 }, { 0, 0, 1500, 900 } },   // within the limits
    };

    for (const auto& c : casos)
    {
        SCOPED_TRACE (c.pedido.toString());

        // A host that asks first is answered within the limits.
        EXPECT_EQ (limitado (*v->vista, c.pedido), c.tomado);

        // A host that just sets the size: the editor takes the nearest one
        // within its limits and asks the host's window for it.
        v->pedidos.clear();
        v->redimensionar (c.pedido);
        EXPECT_TRUE (teste::esperarAte ([&] { return v->tamanho() == c.tomado; })) << v->tamanho().toString();
        if (c.tomado != c.pedido)
        {
            EXPECT_TRUE (! v->pedidos.empty() && v->pedidos.back() == c.tomado)
                << (v->pedidos.empty() ? juce::String ("no request") : v->pedidos.back().toString());
        }
        teste::bombear (50);
        EXPECT_EQ (v->tamanho(), c.tomado);
    }
}
