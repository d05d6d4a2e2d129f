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

void* alocarSemExcecao (std::size_t n) noexcept
{
    if (guardas > 0)
        ++contador;
    return std::malloc (n == 0 ? 1 : n);
}
} // namespace

// Every form that the plain delete may release is replaced, the nothrow ones
// included (std::stable_sort takes its buffer with them): a form left to the
// library would hand memory of another allocator to free(), which the
// address sanitizer reports.

void* operator new (std::size_t n) { return alocar (n); }
void* operator new[] (std::size_t n) { return alocar (n); }
void* operator new (std::size_t n, const std::nothrow_t&) noexcept { return alocarSemExcecao (n); }
void* operator new[] (std::size_t n, const std::nothrow_t&) noexcept { return alocarSemExcecao (n); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }

namespace teste
{
GuardaAlocacao::GuardaAlocacao() : inicio (contador) { ++guardas; }
GuardaAlocacao::~GuardaAlocacao() { --guardas; }
long GuardaAlocacao::alocacoes() const { return contador - inicio; }
} // namespace teste
