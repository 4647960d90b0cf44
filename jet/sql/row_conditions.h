#pragma once
// The rows a statement reads of each table, as far as its text tells: the conditions every
// row it takes from a table meets.
//
//   SELECT … FROM (SELECT Fecha, … FROM tMovtos WHERE NumEmp = 1 GROUP BY Fecha, …) AS t
//   WHERE t.Fecha >= #1/1/2019#
//
// reads of tMovtos only rows with NumEmp = 1 and Fecha >= #1/1/2019#. The engine loads a
// table keeping only the rows the statement that first reads it needs, and loads it again
// before a statement that may read other rows (jet_engine.h).
//
// A condition counts when it is one term of the WHERE clause's AND chain: a comparison
// (=, <>, <, >, <=, >=) of a field with a number or a date, or BETWEEN two of them. It
// reaches a table of the FROM list when the field names that table (by its alias, or
// unqualified in a FROM list of one table), and a derived table when the field is one of
// its columns; inside, it goes on to the field the column lists, where filtering the rows
// first gives the same result: not into a SELECT with TOP, nor one that aggregates without
// GROUP BY, nor past GROUP BY unless the field is a grouping key; into every member of a
// UNION at the column's position. Nothing reaches the side of an outer join that may be
// filled with nulls. What cannot be told leaves a reading without conditions: no table is
// ever said to be read more narrowly than it is.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "jet/sql/sql_ast.h"

namespace kv::jet {

struct RowCondition {
  std::string column;  // as written in the statement
  std::string op;      // "=", "<>", "<", ">", "<=", ">="
  double value = 0;    // a number, or a date as its day number
};
using RowConditions = std::vector<RowCondition>;

// The comparisons a condition makes, as Jet writes them; the table reader takes the same
// on its command line (jet/mdb/mdb_reader_protocol.h).
inline constexpr std::string_view kRowComparisons[] = {"=", "<>", "<", ">", "<=", ">="};

inline bool isRowComparison(std::string_view op) {
  for (const std::string_view o : kRowComparisons)
    if (op == o) return true;
  return false;
}

// Whether `v op bound` holds; false for an operator that is not a row comparison.
inline bool meetsComparison(double v, std::string_view op, double bound) {
  if (op == "=") return v == bound;
  if (op == "<>") return v != bound;
  if (op == "<") return v < bound;
  if (op == ">") return v > bound;
  if (op == "<=") return v <= bound;
  if (op == ">=") return v >= bound;
  return false;
}

// Conditions on the same column (names compared as Jet does), with the same operator and
// value.
bool sameCondition(const RowCondition& a, const RowCondition& b);
// True when `have` holds every condition of `need`.
bool includesAll(const RowConditions& have, const RowConditions& need);
// True when a row that meets every condition of `have` meets every condition of `need`
// (each one of `need` follows from one of `have` on the same column: Fecha >= #1/2/2019#
// gives Fecha >= #1/1/2019#).
bool impliesAll(const RowConditions& have, const RowConditions& need);

// For each table the query reads (its name as written, upper case): the conditions that
// every reading of it in the query meets; empty when one of them takes rows unconditioned.
std::map<std::string, RowConditions> rowConditions(const Query& query);

}  // namespace kv::jet
