#pragma once
// Runs the Debian `mdb-export FILE TABLE` as a child process with its output to
// /dev/null: the reference cost of reading a table of an .mdb file once.
#include <sys/resource.h>

#include <string>
#include <vector>

namespace kv::bench {

struct TResultadoExport {
  bool bExito = false;  // the child started and ended with status 0
  rusage uso{};         // the child's own resource use (wait4), ru_maxrss in KiB
  // With bMuestreaArbol: the peak of the summed PSS of the child and its descendants,
  // sampled every 5 ms (KiB; 0 when no sample could be taken).
  long nPicoArbolKiB = 0;
};

// Runs args (args[0] looked up in PATH) with its output to the file sSalida. A child
// keeps across exec() the peak of the memory it had before, so the ru_maxrss of a
// child of a large process is at least that process's size: bMuestreaArbol measures
// the child's tree itself, pages shared between its processes counted once.
TResultadoExport EjecutaHijo(const std::vector<std::string>& args, const std::string& sSalida,
                             bool bMuestreaArbol = false);

// The summed proportional set size of pid and its descendants (KiB), or -1 when the
// tree changed while it was read or a process ended in the middle.
long PssArbolKiB(pid_t pid);

TResultadoExport ExportaTabla(const std::string& sArchivo, const std::string& sTabla);

}  // namespace kv::bench
