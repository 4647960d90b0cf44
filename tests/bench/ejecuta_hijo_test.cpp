// The benchmark's measure of a command's memory: a child started by a large process
// reports that process's size as its own peak (ru_maxrss is kept across exec()); the
// sampled PSS of the child's processes does not.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "bench/comun/mdb_export.h"

namespace kv::bench {
namespace {

TEST(EjecutaHijo, ElPicoMuestreadoEsElDeLosProcesosDelHijoNoElDeQuienLoLanza) {
  // This process grows to 256 MiB of its own pages before it starts the child.
  constexpr std::size_t kGrande = 256u << 20;
  const auto p = std::make_unique<char[]>(kGrande);
  std::memset(p.get(), 1, kGrande);

  // A shell with a child of its own that lives as long as it does.
  const auto r = EjecutaHijo({"sh", "-c", "sleep 0.4 & sleep 0.4; wait"}, "/dev/null", true);
  ASSERT_TRUE(r.bExito);
  EXPECT_GE(r.uso.ru_maxrss, static_cast<long>(kGrande >> 10) / 2) << "the peak kept across exec()";
  EXPECT_GT(r.nPicoArbolKiB, 0) << "no sample was taken";
  EXPECT_LT(r.nPicoArbolKiB, 16 << 10);
  EXPECT_EQ(p[kGrande - 1], 1);
}

TEST(EjecutaHijo, SinMuestreoNoHayPicoDelArbolYUnFalloSeDice) {
  const auto r = EjecutaHijo({"sh", "-c", "exit 3"}, "/dev/null");
  EXPECT_FALSE(r.bExito);
  EXPECT_EQ(r.nPicoArbolKiB, 0);
  EXPECT_FALSE(EjecutaHijo({"kv-no-existe-este-programa"}, "/dev/null", true).bExito);
}

TEST(EjecutaHijo, ElPssDeUnProcesoQueNoExisteNoSeCuenta) {
  EXPECT_EQ(PssArbolKiB(0x7ffffff0), -1);
}

}  // namespace
}  // namespace kv::bench
