#include "bench/comun/mdb_export.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace kv::bench {

namespace {

// Owns the file actions of one spawn.
class AccionesSpawn {
 public:
  AccionesSpawn() { bListas_ = posix_spawn_file_actions_init(&fa_) == 0; }
  ~AccionesSpawn() {
    if (bListas_) posix_spawn_file_actions_destroy(&fa_);
  }
  AccionesSpawn(const AccionesSpawn&) = delete;
  AccionesSpawn& operator=(const AccionesSpawn&) = delete;
  bool Listas() const { return bListas_; }
  posix_spawn_file_actions_t* get() { return &fa_; }

 private:
  posix_spawn_file_actions_t fa_{};
  bool bListas_ = false;
};

// The process and its descendants, in order, from /proc/PID/task/*/children.
std::vector<pid_t> Arbol(pid_t pid) {
  std::vector<pid_t> todos;
  std::vector<pid_t> pendientes = {pid};
  while (!pendientes.empty()) {
    const pid_t p = pendientes.back();
    pendientes.pop_back();
    todos.push_back(p);
    std::error_code ec;
    const std::filesystem::path tareas = "/proc/" + std::to_string(p) + "/task";
    for (std::filesystem::directory_iterator it(tareas, ec), fin; !ec && it != fin;
         it.increment(ec)) {
      std::ifstream in(it->path() / "children");
      for (pid_t h = 0; in >> h;) pendientes.push_back(h);
    }
  }
  std::sort(todos.begin(), todos.end());
  return todos;
}

// The Pss line of /proc/PID/smaps_rollup (KiB), -1 when it cannot be read: a process
// that has ended (a zombie included) has none.
long PssKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string linea; std::getline(in, linea);) {
    if (linea.rfind("Pss:", 0) != 0) continue;
    std::istringstream campos(linea.substr(4));
    long n = -1;
    campos >> n;
    return n;
  }
  return -1;
}

}  // namespace

long PssArbolKiB(pid_t pid) {
  const auto antes = Arbol(pid);
  long nTotal = 0;
  for (const pid_t p : antes) {
    const long n = PssKiB(p);
    if (n < 0) return -1;
    nTotal += n;
  }
  // A process started or ended while the sizes were read: its pages may be counted in
  // neither or in both (a fork's shared pages are in the parent's PSS until then).
  return Arbol(pid) == antes ? nTotal : -1;
}

TResultadoExport EjecutaHijo(const std::vector<std::string>& argsIn, const std::string& sSalida,
                             bool bMuestreaArbol) {
  TResultadoExport r;
  std::vector<std::string> args = argsIn;
  AccionesSpawn fa;
  if (args.empty() || !fa.Listas() ||
      posix_spawn_file_actions_addopen(fa.get(), 1, sSalida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600) != 0)
    return r;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], fa.get(), nullptr, argv.data(), environ) != 0) return r;
  int st = 0;
  pid_t w = 0;
  for (;;) {
    w = wait4(pid, &st, bMuestreaArbol ? WNOHANG : 0, &r.uso);
    if (w < 0 && errno == EINTR) continue;
    if (w != 0) break;  // ended, or cannot be waited for
    r.nPicoArbolKiB = std::max(r.nPicoArbolKiB, PssArbolKiB(pid));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.bExito = w == pid && WIFEXITED(st) && WEXITSTATUS(st) == 0;
  return r;
}

TResultadoExport ExportaTabla(const std::string& sArchivo, const std::string& sTabla) {
  return EjecutaHijo({"mdb-export", sArchivo, sTabla}, "/dev/null");
}

}  // namespace kv::bench
