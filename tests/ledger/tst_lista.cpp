#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "bench/Generador.h"
#include "ledger/Lista.h"
#include "ledger/Pagos.h"
#include "ledger/Registros.h"

using namespace ledger;

namespace {

using Enteros = Lista<int>;
constexpr std::size_t K = Enteros::kBloque;

Enteros hasta(std::size_t n) {
  Enteros l;
  for (std::size_t i = 0; i < n; ++i) l.push_back(static_cast<int>(i));
  return l;
}

std::size_t bloquesCompartidos(const Enteros& a, const Enteros& b) {
  std::size_t n = 0;
  for (std::size_t k = 0; k < a.bloques(); ++k) n += a.mismoBloque(b, k) ? 1 : 0;
  return n;
}

// Walking, jumping and counting agree with the positions on both sides of every block edge.
TEST(Lista, ElRecorridoCruzaLosBloques) {
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, K - 1, K, K + 1, 3 * K, 3 * K + 7}) {
    SCOPED_TRACE(n);
    const Enteros l = hasta(n);
    ASSERT_EQ(l.size(), n);
    EXPECT_EQ(static_cast<std::size_t>(std::distance(l.begin(), l.end())), n);
    int esperado = 0;
    for (const int x : l) EXPECT_EQ(x, esperado++);
    EXPECT_EQ(esperado, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(*(l.begin() + static_cast<std::ptrdiff_t>(i)), static_cast<int>(i));
      ASSERT_EQ(*(l.end() - static_cast<std::ptrdiff_t>(n - i)), static_cast<int>(i));
    }
    const std::vector<int> alReves(l.rbegin(), l.rend());
    EXPECT_TRUE(std::is_sorted(alReves.rbegin(), alReves.rend()));
    EXPECT_EQ(alReves.size(), n);
    if (n > 0) {
      EXPECT_EQ(std::lower_bound(l.begin(), l.end(), static_cast<int>(n / 2)) - l.begin(),
                static_cast<std::ptrdiff_t>(n / 2));
    }
  }
}

// A copy shares every block; writing one record copies that block only, and the list it came
// from keeps its records (another thread may still be reading them).
TEST(Lista, UnaCopiaCompartePeroNoCambiaAlOriginal) {
  const Enteros original = hasta(3 * K + 5);
  Enteros copia = original;
  EXPECT_EQ(bloquesCompartidos(original, copia), original.bloques());

  copia.editar(K + 3) = -1;
  EXPECT_EQ(original[K + 3], static_cast<int>(K + 3));
  EXPECT_EQ(copia[K + 3], -1);
  EXPECT_EQ(bloquesCompartidos(original, copia), original.bloques() - 1);
  EXPECT_FALSE(original.mismoBloque(copia, 1));

  // Adding to the copy's last, shared block leaves the original's length and records alone.
  copia.push_back(99);
  EXPECT_EQ(original.size(), 3 * K + 5);
  EXPECT_EQ(original.back(), static_cast<int>(3 * K + 4));
  EXPECT_EQ(copia.back(), 99);

  // A block held by one list only is written in place.
  Enteros sola = hasta(K);
  const int* antes = &sola[0];
  sola.editar(0) = 7;
  EXPECT_EQ(&sola[0], antes);
}

// Removing keeps the blocks before the first removed record and gives the same records as a
// vector would.
TEST(Lista, QuitarConservaLosBloquesAnteriores) {
  struct Caso {
    const char* nombre;
    std::size_t desde, hasta;
  };
  const std::size_t n = 4 * K + 9;
  for (const Caso& c :
       {Caso{"nada", n, n}, Caso{"al principio", 0, 3}, Caso{"en medio", 2 * K + 1, 3 * K + 2},
        Caso{"el final", 3 * K, n}, Caso{"todo", 0, n}}) {
    SCOPED_TRACE(c.nombre);
    const Enteros original = hasta(n);
    Enteros l = original;
    const auto fuera = [&](int x) {
      return static_cast<std::size_t>(x) >= c.desde && static_cast<std::size_t>(x) < c.hasta;
    };
    // Each record is shown to the test once, in order, as std::erase_if does.
    std::vector<int> vistos;
    EXPECT_EQ(erase_if(l,
                       [&](int x) {
                         vistos.push_back(x);
                         return fuera(x);
                       }),
              c.hasta - c.desde);
    EXPECT_EQ(vistos, original.vector());
    std::vector<int> esperado(n);
    std::iota(esperado.begin(), esperado.end(), 0);
    std::erase_if(esperado, fuera);
    EXPECT_EQ(l.vector(), esperado);
    EXPECT_EQ(original.size(), n);
    if (c.desde < n) {
      EXPECT_GE(bloquesCompartidos(original, l), c.desde / K);
    }
    // The list stays well formed: adding after a removal lands at the end.
    l.push_back(-5);
    EXPECT_EQ(l.back(), -5);
    EXPECT_EQ(l.size(), esperado.size() + 1);
  }
}

// A payment on a long list writes only the blocks of the receipts it changed.
TEST(Lista, UnPagoCompartelosRecibosQueNoToca) {
  const auto ed = bench::generarEdificio(20, 24);
  const Recibos& base = ed.datos.recibos;
  ASSERT_GT(base.bloques(), 4u);
  const double deudor = base[base.size() / 2].aptoId;
  const std::string texto = escribirRecibos(base);
  const auto res = aplicarPago(base, deudor, 1e6, "usd", &ed.datos.cfg, 1.9e12, 36.5);
  ASSERT_FALSE(res.cambiados.empty());
  std::set<std::size_t> tocados;
  for (const std::size_t i : res.cambiados) tocados.insert(i / Recibos::kBloque);
  for (std::size_t k = 0; k < base.bloques(); ++k) {
    EXPECT_EQ(base.mismoBloque(res.recibos, k), tocados.count(k) == 0) << "bloque " << k;
  }
  // The list it was made from is as it was.
  EXPECT_EQ(escribirRecibos(base), texto);
}

}  // namespace
