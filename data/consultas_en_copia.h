#pragma once
// Statements run in a copy of this process (TProcesoCopia), on the database as the
// session holds it at the start: the other core works on them while this process goes
// on with its own. Their rows come back when asked for.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/db/provider.h"
#include "diag/proceso_copia.h"

namespace kv {

class TConsultasEnCopia {
 public:
  struct TResultado {
    std::optional<db::RowSet> filas;  // nullopt when the statement failed or did not run
    double dSegundos = 0;             // the statement's time in the copy
    bool bEnLaCopia = false;          // whether the copy ran it
  };

  // A copy still running is stopped; the session's memory is its own again.
  ~TConsultasEnCopia();
  TConsultasEnCopia() = default;
  TConsultasEnCopia(const TConsultasEnCopia&) = delete;
  TConsultasEnCopia& operator=(const TConsultasEnCopia&) = delete;

  // Starts the copy taking, one after another, the groups nobody has taken yet (in the
  // order given: longest first balances best) and running each group's statements in
  // turn on sesion, once it has told the session what the group will run
  // (db::Session::foresee). This process takes groups too, with TomaGrupo, and runs them
  // itself: neither side waits while a group is left. Meanwhile the session and its copy
  // share its memory (db::Session::shareMemory). False, and nothing runs, when no copy
  // can be made (KV_COPIA_PARALELA=0 among them): the caller runs them.
  bool Inicia(db::Session& sesion, std::vector<std::vector<std::string>> grupos);
  // The copy runs the statements, one group, unless this process takes it.
  bool Inicia(db::Session& sesion, std::vector<std::string> consultas) {
    return Inicia(sesion, std::vector<std::vector<std::string>>{std::move(consultas)});
  }
  // The next group nobody has taken, now this process's to run; nullopt when none is left
  // or no copy runs.
  std::optional<std::size_t> TomaGrupo();
  // Both keep a window's heartbeat going (db::runWithHeartbeat) while they work.
  // Each statement's result, the groups' statements one after another in the order
  // given: those of the groups this process took marked as not run in the copy. nullopt
  // when the copy did not end well (none then: the caller runs the copy's). The copy's
  // messages are none: a statement that failed there says why when the caller runs it
  // again.
  std::optional<std::vector<TResultado>> Espera();

 private:
  void Devuelve();

  std::unique_ptr<TContadorCompartido> F_Turno;  // the next group to take
  TProcesoCopia F_Copia;
  db::Session* F_Sesion = nullptr;     // while shared with a copy
  std::vector<std::size_t> F_Tamanos;  // statements of each group
};

}  // namespace kv
