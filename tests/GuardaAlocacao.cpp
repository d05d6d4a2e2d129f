#include "GuardaAlocacao.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local int guardas = 0;
thread_local long contador = 0;

void* alocar (std::size_t n)
{
    if (guardas > 0)
        ++contador;
    if (void* p = std::malloc (n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t n) { return alocar (n); }
void* operator new[] (std::size_t n) { return alocar (n); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace teste
{
GuardaAlocacao::GuardaAlocacao() : inicio (contador) { ++guardas; }
GuardaAlocacao::~GuardaAlocacao() { --guardas; }
long GuardaAlocacao::alocacoes() const { return contador - inicio; }
} // namespace teste
