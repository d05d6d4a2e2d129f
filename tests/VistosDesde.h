#pragma once

// Things a watcher finds at every look (stuck children, stuck threads): it
// keeps when each was first seen, forgets one that a look no longer finds,
// and reports one seen at every look for longer than a limit, once.

#include <chrono>
#include <map>
#include <vector>

namespace teste
{
template <typename Chave>
class VistosDesde
{
public:
    using Relogio = std::chrono::steady_clock;

    explicit VistosDesde (Relogio::duration limiteIn) : limite (limiteIn) {}

    // The ones of this look that have been seen for the limit or longer.
    std::vector<Chave> alemDoLimite (const std::vector<Chave>& vistosAgora, Relogio::time_point agora)
    {
        std::map<Chave, Relogio::time_point> ainda;
        std::vector<Chave> passaram;
        for (const auto& chave : vistosAgora)
        {
            const auto visto = desde.find (chave);
            const auto primeiraVez = visto != desde.end() ? visto->second : agora;
            if (agora - primeiraVez >= limite)
                passaram.push_back (chave);
            else
                ainda[chave] = primeiraVez;
        }
        desde = std::move (ainda);
        return passaram;
    }

private:
    Relogio::duration limite;
    std::map<Chave, Relogio::time_point> desde;
};
} // namespace teste
