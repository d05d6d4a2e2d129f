#pragma once

// Counts heap allocations made by the current thread while a guard is
// alive: the test binary replaces the global operator new, and only the
// thread that holds a guard is counted.
namespace teste
{
class GuardaAlocacao
{
public:
    GuardaAlocacao();
    ~GuardaAlocacao();

    long alocacoes() const;

    GuardaAlocacao (const GuardaAlocacao&) = delete;
    GuardaAlocacao& operator= (const GuardaAlocacao&) = delete;

private:
    long inicio;
};
} // namespace teste
