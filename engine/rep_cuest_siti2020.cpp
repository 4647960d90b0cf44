#include "engine/rep_cuest_siti2020.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "data/db/value.h"
#include "engine/textos.h"

namespace kv {

namespace {

using namespace segmento;
using namespace nacionalidad;
using enum TReceta;

// The subjects asked in the four currency sections, with their question numbers in the
// buy-dollar, buy-other, sell-dollar and sell-other sections.
struct TTemaDivisas {
  TReceta receta;
  unsigned nSegmento;
  int nExtranjero;
  bool bSinPEP;
  std::array<int, 4> preguntas;
};

constexpr TTemaDivisas kTemasDivisas[] = {
    {Existe, kTodos, kCualquiera, kConPEP, {37, 69, 101, 133}},
    {Usuarios, kIdentificados, kCualquiera, kConPEP, {38, 70, 102, 134}},
    {Usuarios, kPublicoEnGeneral, kCualquiera, kSinPEP, {39, 71, 103, 135}},
    {Usuarios, kPEP, kCualquiera, kConPEP, {40, 79, 111, 143}},
    {Usuarios, kPersonasFisicas, kNacionales, kSinPEP, {41, 72, 104, 136}},
    {Usuarios, kPersonasMorales, kNacionales, kSinPEP, {42, 73, 105, 137}},
    {Usuarios, kPersonasFisicas, kExtranjeros, kSinPEP, {43, 74, 106, 138}},
    {Usuarios, kPersonasMorales, kExtranjeros, kSinPEP, {44, 75, 107, 139}},
    {Usuarios, kCentrosCambiarios, kCualquiera, kSinPEP, {45, 76, 108, 140}},
    {Usuarios, kEntidadesFinancieras, kNacionales, kSinPEP, {46, 77, 109, 141}},
    {Usuarios, kEntidadesFinancieras, kExtranjeros, kSinPEP, {47, 78, 110, 142}},
    {Operaciones, kIdentificados, kCualquiera, kConPEP, {48, 80, 112, 144}},
    {Operaciones, kPublicoEnGeneral, kCualquiera, kSinPEP, {49, 83, 113, 145}},
    {Operaciones, kPersonasFisicas, kNacionales, kSinPEP, {50, 81, 114, 146}},
    {Operaciones, kPersonasMorales, kNacionales, kSinPEP, {51, 82, 115, 147}},
    {Operaciones, kPersonasFisicas, kExtranjeros, kSinPEP, {52, 84, 116, 148}},
    {Operaciones, kPersonasMorales, kExtranjeros, kSinPEP, {53, 85, 117, 149}},
    {Operaciones, kCentrosCambiarios, kCualquiera, kSinPEP, {54, 86, 118, 150}},
    {Operaciones, kEntidadesFinancieras, kNacionales, kSinPEP, {55, 87, 119, 151}},
    {Operaciones, kEntidadesFinancieras, kExtranjeros, kSinPEP, {56, 88, 120, 152}},
    {Operaciones, kPEP, kCualquiera, kConPEP, {57, 89, 121, 153}},
    {Monto, kTodos, kCualquiera, kSinPEP, {58, 90, 122, 154}},
    {Monto, kPublicoEnGeneral, kCualquiera, kSinPEP, {59, 91, 123, 155}},
    {Monto, kPersonasFisicas, kNacionales, kSinPEP, {60, 92, 124, 156}},
    {Monto, kPersonasMorales, kNacionales, kSinPEP, {61, 93, 125, 157}},
    {Monto, kPersonasFisicas, kExtranjeros, kSinPEP, {62, 94, 126, 158}},
    {Monto, kPersonasMorales, kExtranjeros, kSinPEP, {63, 95, 127, 159}},
    {Monto, kCentrosCambiarios, kCualquiera, kSinPEP, {64, 96, 128, 160}},
    {Monto, kEntidadesFinancieras, kNacionales, kSinPEP, {65, 97, 129, 161}},
    {Monto, kEntidadesFinancieras, kExtranjeros, kSinPEP, {66, 98, 130, 162}},
    {Monto, kPEP, kCualquiera, kConPEP, {67, 99, 131, 163}},
    {Promedio, kTodos, kCualquiera, kConPEP, {68, 100, 132, 164}},
};

constexpr TClaseOps kClasesDivisas[4] = {TClaseOps::Dolares, TClaseOps::OtrasDivisas,
                                         TClaseOps::Dolares, TClaseOps::OtrasDivisas};

// The document sections, one row per question.
struct TPreguntaDocumentos {
  int nPregunta;
  TReceta receta;
  unsigned nSegmento;
  int nExtranjero;
  bool bSinPEP;
};

constexpr TPreguntaDocumentos kPreguntasDocumentos[] = {
    {165, Existe, kTodos, kCualquiera, kConPEP},
    {166, DivisaTop, kTodos, kCualquiera, kConPEP},
    {167, ClienteTop, kTodos, kCualquiera, kConPEP},
    {168, Usuarios, kCentrosYEntidades, kCualquiera, kConPEP},
    {169, Usuarios, kPublicoEnGeneral, kCualquiera, kSinPEP},
    {170, Usuarios, kPersonasFisicas, kNacionales, kSinPEP},
    {171, Usuarios, kPersonasMorales, kNacionales, kSinPEP},
    {172, Usuarios, kPersonasFisicas, kExtranjeros, kSinPEP},
    {173, Usuarios, kPersonasMorales, kExtranjeros, kSinPEP},
    {174, Usuarios, kCentrosCambiarios, kCualquiera, kSinPEP},
    {175, Usuarios, kEntidadesFinancieras, kNacionales, kSinPEP},
    {176, Usuarios, kEntidadesFinancieras, kExtranjeros, kSinPEP},
    {177, Usuarios, kPEP, kCualquiera, kConPEP},
    {178, Operaciones, kIdentificados, kCualquiera, kConPEP},
    {179, Operaciones, kPersonasFisicas, kNacionales, kSinPEP},
    {180, Operaciones, kPersonasMorales, kNacionales, kSinPEP},
    {181, Operaciones, kPersonasFisicas, kExtranjeros, kSinPEP},
    {182, Operaciones, kPersonasMorales, kExtranjeros, kSinPEP},
    {183, Operaciones, kCentrosCambiarios, kCualquiera, kSinPEP},
    {184, Operaciones, kEntidadesFinancieras, kNacionales, kSinPEP},
    {185, Operaciones, kEntidadesFinancieras, kExtranjeros, kSinPEP},
    {186, Operaciones, kPEP, kCualquiera, kConPEP},
    {187, Monto, kTodos, kCualquiera, kConPEP},
    {188, Monto, kPersonasFisicas, kNacionales, kSinPEP},
    {189, Monto, kPersonasMorales, kNacionales, kSinPEP},
    {190, Monto, kPersonasFisicas, kExtranjeros, kSinPEP},
    {191, Monto, kPersonasMorales, kExtranjeros, kSinPEP},
    {192, Monto, kCentrosCambiarios, kCualquiera, kSinPEP},
    {193, Monto, kEntidadesFinancieras, kNacionales, kSinPEP},
    {194, Monto, kEntidadesFinancieras, kExtranjeros, kSinPEP},
    {195, Monto, kPEP, kCualquiera, kConPEP},
    {196, PromedioSegmento, kTodos, kCualquiera, kConPEP},
    {197, Existe, kTodos, kCualquiera, kConPEP},
    {198, DivisaTop, kTodos, kCualquiera, kConPEP},
    {199, ClienteTop, kBancos, kCualquiera, kConPEP},
    {200, Operaciones, kEntidadesFinancieras, kCualquiera, kConPEP},
    {201, Operaciones, kBancos, kNacionales, kSinPEP},
    {202, Operaciones, kCasasDeCambio, kCualquiera, kSinPEP},
    {203, Operaciones, kBancos, kExtranjeros, kSinPEP},
    {204, Monto, kEntidadesFinancieras, kCualquiera, kConPEP},
    {205, Monto, kBancos, kNacionales, kSinPEP},
    {206, Monto, kCasasDeCambio, kCualquiera, kSinPEP},
    {207, Monto, kBancos, kExtranjeros, kSinPEP},
    {208, PromedioSegmento, kEntidadesFinancieras, kCualquiera, kConPEP},
};

using TCatalogo = std::array<TPregunta, textos_motor::kTotalPreguntasSITI2020 + 1>;

// The recipe of every question number, indexed by the number (entry 0 unused).
const TCatalogo& Catalogo() {
  static const TCatalogo catalogo = [] {
    TCatalogo c{};
    for (int n = 1; n <= textos_motor::kTotalPreguntasSITI2020; ++n)
      c[n].receta = TReceta::CCResponde;
    c[5] = {TReceta::ActividadTop, TClaseOps::Ninguna, kTodos, kCualquiera, kConPEP};
    for (const auto& t : kTemasDivisas)
      for (int i = 0; i < 4; ++i)
        c[t.preguntas[i]] = {t.receta, kClasesDivisas[i], t.nSegmento, t.nExtranjero, t.bSinPEP};
    for (const auto& p : kPreguntasDocumentos)
      c[p.nPregunta] = {p.receta, TClaseOps::Documentos, p.nSegmento, p.nExtranjero, p.bSinPEP};
    return c;
  }();
  return catalogo;
}

}  // namespace

int TipoOperacionPregunta(int nPregunta) {
  return (nPregunta >= 101 && nPregunta <= 164) || (nPregunta >= 197 && nPregunta <= 208) ? 1 : 0;
}

const TPregunta& DamePreguntaSITI2020(int nPregunta) {
  static const TPregunta kFuera{};
  if (nPregunta < 1 || nPregunta > textos_motor::kTotalPreguntasSITI2020) return kFuera;
  return Catalogo()[nPregunta];
}

std::string TRepCuestSITI2020::DameTextoTipoCambio() const {
  return db::formatNumber(F_dTipoCambio);
}

std::string TRepCuestSITI2020::DameConsultaComun() {
  // The grouped operations of the period, counted straight from the grouping: a subquery
  // over them, named here and again by question 5, would be kept as a copy of the same rows.
  return "SELECT COUNT(1) AS XResul" + DameDesdeOpsPeriodo(F_sFIni, F_sFFin);
}

int TRepCuestSITI2020::GrupoPregunta(int nPregunta) const {
  // A group per section (question 5 one of its own), longest first: each section's
  // derived tables are built in the process that answers it. Measured one after another
  // on a million operations, after the common statement: dollars bought 0.33 s (with the
  // clients' table, built by the first section of each process), sold 0.28 s; question 5
  // 0.23 s; other currencies bought 0.14 s; documents bought 0.12 s; other currencies
  // sold 0.11 s; documents sold 0.06 s. A question of no section listed (none answered
  // from the database today) would come last, in a group of its own.
  struct TSeccion {
    TClaseOps clase;
    int nTipoOp;
  };
  static constexpr TSeccion kPorDuracion[] = {
      {TClaseOps::Dolares, 0},      {TClaseOps::Dolares, 1},    {TClaseOps::Ninguna, 0},
      {TClaseOps::OtrasDivisas, 0}, {TClaseOps::Documentos, 0}, {TClaseOps::OtrasDivisas, 1},
      {TClaseOps::Documentos, 1}};
  const TClaseOps clase = DamePreguntaSITI2020(nPregunta).clase;
  const int nTipoOp = TipoOperacionPregunta(nPregunta);
  const auto it =
      std::find_if(std::begin(kPorDuracion), std::end(kPorDuracion),
                   [&](const TSeccion& s) { return s.clase == clase && s.nTipoOp == nTipoOp; });
  return static_cast<int>(it - std::begin(kPorDuracion));
}

// ---- Selectors ----

std::string TRepCuestSITI2020::DameDolares(int nTipoOp, const std::string& sFIni,
                                           const std::string& sFFin) const {
  return DameOpsDolares(nTipoOp, sFIni, sFFin);
}

std::string TRepCuestSITI2020::DameDolaresPorCliente(int nTipoOp) const {
  return DameClientesUnicos(DameDolaresConCliente(nTipoOp));
}

std::string TRepCuestSITI2020::DameDolaresConCliente(int nTipoOp) const {
  return DameOpsConClientes(DameDolares(nTipoOp, F_sFIni, F_sFFin));
}

std::string TRepCuestSITI2020::DameOtrasDivisas(int nTipoOp, const std::string& sFIni,
                                                const std::string& sFFin) const {
  return DameOpsOtrasDivisas(nTipoOp, sFIni, sFFin, DameTextoTipoCambio());
}

std::string TRepCuestSITI2020::DameOtrasDivisasPorCliente(int nTipoOp) const {
  return DameClientesUnicos(DameOtrasDivisasConCliente(nTipoOp));
}

std::string TRepCuestSITI2020::DameOtrasDivisasConCliente(int nTipoOp) const {
  return DameOpsConClientes(DameOtrasDivisas(nTipoOp, F_sFIni, F_sFFin));
}

std::string TRepCuestSITI2020::DameDocumentos(int nTipoOp, const std::string& sFIni,
                                              const std::string& sFFin) const {
  return DameOpsDocumentos(nTipoOp, sFIni, sFFin, DameTextoTipoCambio());
}

std::string TRepCuestSITI2020::DameDocumentosDelPeriodo(int nTipoOp) const {
  return DameDocumentos(nTipoOp, F_sFIni, F_sFFin);
}

std::string TRepCuestSITI2020::DameDocumentosPorCliente(int nTipoOp) const {
  return DameClientesUnicos(DameDocumentosConCliente(nTipoOp));
}

std::string TRepCuestSITI2020::DameDocumentosConCliente(int nTipoOp) const {
  return DameOpsConClientes(DameDocumentosDelPeriodo(nTipoOp));
}

// ---- Catalogue ----

namespace {

// The three shapes of each kind of operation: without clients, one row per user, one row
// per operation with its client.
struct TFormas {
  std::string (TRepCuestSITI2020::*base)(int, const std::string&, const std::string&) const;
  std::string (TRepCuestSITI2020::*porCliente)(int) const;
  std::string (TRepCuestSITI2020::*conCliente)(int) const;
};

}  // namespace

std::string TRepCuestSITI2020::DameForma(TClaseOps clase, TForma forma, int nTipoOp) const {
  static constexpr TFormas kFormas[] = {
      {&TRepCuestSITI2020::DameDolares, &TRepCuestSITI2020::DameDolaresPorCliente,
       &TRepCuestSITI2020::DameDolaresConCliente},
      {&TRepCuestSITI2020::DameOtrasDivisas, &TRepCuestSITI2020::DameOtrasDivisasPorCliente,
       &TRepCuestSITI2020::DameOtrasDivisasConCliente},
      {&TRepCuestSITI2020::DameDocumentos, &TRepCuestSITI2020::DameDocumentosPorCliente,
       &TRepCuestSITI2020::DameDocumentosConCliente},
  };
  const TFormas& f = kFormas[clase == TClaseOps::Ninguna ? 0 : static_cast<int>(clase)];
  switch (forma) {
    case TForma::Base:
      return (this->*f.base)(nTipoOp, F_sFIni, F_sFFin);
    case TForma::PorCliente:
      return (this->*f.porCliente)(nTipoOp);
    case TForma::ConCliente:
      return (this->*f.conCliente)(nTipoOp);
  }
  return {};
}

std::string TRepCuestSITI2020::DameConsultaTop(int nPregunta, bool bRanking) const {
  const TPregunta& p = DamePreguntaSITI2020(nPregunta);
  const int nTipoOp = TipoOperacionPregunta(nPregunta);
  switch (p.receta) {
    case TReceta::ActividadTop:
      return DameConsultaActividadTop(DameOpsPeriodo(F_sFIni, F_sFFin), bRanking);
    case TReceta::DivisaTop:
      return DameConsultaDivisaTop(DameDocumentosDelPeriodo(nTipoOp), bRanking);
    case TReceta::ClienteTop:
      return DameConsultaClienteTop(DameDocumentosConCliente(nTipoOp), p.nSegmento, bRanking);
    default:
      return {};
  }
}

std::string TRepCuestSITI2020::DameConsultaPregunta(int nPregunta) {
  if (nPregunta < 1 || nPregunta > textos_motor::kTotalPreguntasSITI2020)
    return textos_motor::kErrorPregunta;
  const TPregunta& p = DamePreguntaSITI2020(nPregunta);
  const int nTipoOp = TipoOperacionPregunta(nPregunta);
  // Each shape is composed only when the recipe uses it.
  auto base = [&] { return DameForma(p.clase, TForma::Base, nTipoOp); };
  auto porCliente = [&] { return DameForma(p.clase, TForma::PorCliente, nTipoOp); };
  auto conCliente = [&] { return DameForma(p.clase, TForma::ConCliente, nTipoOp); };

  switch (p.receta) {
    case TReceta::Ninguna:
      return textos_motor::kErrorPregunta;
    case TReceta::CCResponde:
      return textos_motor::kCCDebeResponder;
    case TReceta::Existe:
      return DameConsultaExiste(base());
    case TReceta::Usuarios:
      return DameConsultaConteo(
          DameConsultaSegmento(porCliente(), p.nSegmento, p.nExtranjero, p.bSinPEP));
    case TReceta::Operaciones:
      return DameConsultaConteo(
          DameConsultaSegmento(conCliente(), p.nSegmento, p.nExtranjero, p.bSinPEP));
    case TReceta::Monto:
      return ArmaRespuestaDefecto(
          DameConsultaSuma(conCliente(), p.nSegmento, p.nExtranjero, p.bSinPEP), "0");
    case TReceta::Promedio:
      return ArmaRespuestaDefecto(DameConsultaPromedio(conCliente()), "0");
    case TReceta::PromedioSegmento:
      return ArmaRespuestaDefecto(DameConsultaPromedio(DameConsultaSegmento(
                                      conCliente(), p.nSegmento, p.nExtranjero, p.bSinPEP)),
                                  "0");
    case TReceta::ActividadTop:
    case TReceta::DivisaTop:
    case TReceta::ClienteTop:
      return ArmaRespuestaDefecto(DameConsultaTop(nPregunta, false), "NINGUNO");
  }
  return textos_motor::kErrorPregunta;
}

}  // namespace kv
