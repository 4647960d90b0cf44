// What a statement reads of each table: the conditions that reach a table through the
// WHERE clauses, derived tables, groupings and unions, and those that must not (an OR, a
// text, a TOP, an aggregate, the nullable side of an outer join, an ambiguous field).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "jet/sql/row_conditions.h"
#include "jet/sql/sql_parser.h"

namespace kv::jet {
namespace {

// "TABLE[COLUMN OP VALUE, …] …", tables and conditions sorted.
std::string Readings(const std::string& sql) {
  const Statement st = parseStatement(sql);
  std::string out;
  for (const auto& [table, conditions] : rowConditions(*st.query)) {
    std::vector<std::string> terms;
    for (const RowCondition& c : conditions) {
      char v[32];
      const auto r = std::to_chars(v, v + sizeof v, c.value);
      terms.push_back(c.column + " " + c.op + " " + std::string(v, r.ptr));
    }
    std::sort(terms.begin(), terms.end());
    out += (out.empty() ? "" : " ") + table + "[";
    for (std::size_t i = 0; i < terms.size(); ++i) out += (i ? ", " : "") + terms[i];
    out += "]";
  }
  return out;
}

TEST(RowConditions, WhatEachTableIsReadWith) {
  struct Case {
    const char* sql;
    const char* readings;
  } cases[] = {
      // The WHERE clause's AND chain: comparisons with numbers and dates, either way round.
      {"SELECT * FROM t WHERE a = 1 AND b >= 2 AND 5 < c AND d <> 0",
       "T[a = 1, b >= 2, c > 5, d <> 0]"},
      {"SELECT * FROM t WHERE f >= #01/01/2019# AND f < #01/01/2020#", "T[f < 43831, f >= 43466]"},
      {"SELECT * FROM t WHERE a BETWEEN 1 AND 3", "T[a <= 3, a >= 1]"},
      // What does not count: NOT BETWEEN, OR, texts, a number with decimals, an expression.
      {"SELECT * FROM t WHERE a NOT BETWEEN 1 AND 3", "T[]"},
      {"SELECT * FROM t WHERE a = 1 OR b = 2", "T[]"},
      {"SELECT * FROM t WHERE s = 'x' AND r > 1.5 AND a + 1 = 2 AND NOT (a = 1)", "T[]"},
      // Into a derived table by its alias, down to the field a column lists.
      {"SELECT * FROM (SELECT k AS a FROM t WHERE b = 1) AS d WHERE d.a = 2", "T[b = 1, k = 2]"},
      {"SELECT * FROM (SELECT * FROM t WHERE k = 1) AS d WHERE d.a = 2", "T[a = 2, k = 1]"},
      // Past GROUP BY on a grouping key only; not into TOP, nor an aggregate's column.
      {"SELECT * FROM (SELECT a, SUM(x) AS s FROM t GROUP BY a) AS g WHERE g.a = 1 AND g.s > 1",
       "T[a = 1]"},
      {"SELECT * FROM (SELECT TOP 5 a FROM t ORDER BY a) AS d WHERE d.a = 1", "T[]"},
      {"SELECT * FROM (SELECT MAX(a) AS a FROM t) AS d WHERE d.a = 1", "T[]"},
      // Into each member of a UNION, by position.
      {"SELECT * FROM (SELECT a FROM t WHERE k = 1 UNION ALL SELECT b FROM u) AS x "
       "WHERE x.a = 2",
       "T[a = 2, k = 1] U[b = 2]"},
      // A table read twice is read with what both readings share.
      {"SELECT * FROM t AS p, t AS q WHERE p.a = 1 AND p.b = 2 AND q.a = 1", "T[a = 1]"},
      {"SELECT * FROM t AS p, t AS q WHERE p.a = 1", "T[]"},
      // An unqualified field beside another table reaches neither; nothing reaches the side
      // of an outer join that may be nulls.
      {"SELECT * FROM t, u WHERE a = 1 AND t.b = 2", "T[b = 2] U[]"},
      {"SELECT * FROM t LEFT JOIN u ON t.k = u.k WHERE t.a = 1 AND u.b = 2", "T[a = 1] U[]"},
      {"SELECT * FROM t RIGHT JOIN u ON t.k = u.k WHERE t.a = 1 AND u.b = 2", "T[] U[b = 2]"},
      {"SELECT * FROM t INNER JOIN u ON t.k = u.k WHERE t.a = 1 AND u.b = 2", "T[a = 1] U[b = 2]"},
      // The questionnaire's operations: the period reaches both tables through the grouping
      // and the union.
      {"SELECT COUNT(1) AS XResul FROM (SELECT Tipo, Folio, Fecha, SUM(XCant) AS AuxCant FROM "
       "(SELECT Tipo, Folio, Fecha, Cantidad AS XCant FROM tMovtos WHERE NumEmp = 1 and "
       "Cancelado = 0 UNION ALL SELECT Tipo, Folio, Fecha, Cantidad AS XCant FROM tProces "
       "WHERE NumEmp = 1 and Cancelado = 0) WHERE (Tipo = 'C' or Tipo = 'V') GROUP BY Tipo, "
       "Folio, Fecha) AS tOps WHERE tOps.Fecha >= #01/01/2019# AND tOps.Fecha < #01/01/2020#",
       "TMOVTOS[Cancelado = 0, Fecha < 43831, Fecha >= 43466, NumEmp = 1] "
       "TPROCES[Cancelado = 0, Fecha < 43831, Fecha >= 43466, NumEmp = 1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Readings(c.sql), c.readings) << c.sql;
}

TEST(RowConditions, IncludesAllComparesNamesAsJetDoes) {
  const RowConditions have = {{"Fecha", ">=", 43466}, {"NumEmp", "=", 1}};
  EXPECT_TRUE(includesAll(have, {{"FECHA", ">=", 43466}}));
  EXPECT_TRUE(includesAll(have, {}));
  EXPECT_FALSE(includesAll(have, {{"Fecha", ">", 43466}}));
  EXPECT_FALSE(includesAll(have, {{"NumEmp", "=", 2}}));
  EXPECT_FALSE(includesAll({}, {{"NumEmp", "=", 1}}));
}

TEST(RowConditions, ImpliesAllFollowsBoundsOnTheSameColumn) {
  struct Case {
    RowCondition have, need;
    bool implied;
  } cases[] = {
      {{"a", ">=", 5}, {"A", ">=", 3}, true},  {{"a", ">=", 3}, {"a", ">=", 5}, false},
      {{"a", ">", 3}, {"a", ">=", 3}, true},   {{"a", ">=", 3}, {"a", ">", 3}, false},
      {{"a", ">", 3}, {"a", ">", 2}, true},    {{"a", "=", 4}, {"a", ">", 3}, true},
      {{"a", "=", 4}, {"a", "<", 4}, false},   {{"a", "<", 4}, {"a", "<=", 4}, true},
      {{"a", "<=", 4}, {"a", "<", 4}, false},  {{"a", "<=", 3}, {"a", "<", 4}, true},
      {{"a", "=", 2}, {"a", "<>", 3}, true},   {{"a", "<", 3}, {"a", "<>", 3}, true},
      {{"a", "<=", 3}, {"a", "<>", 3}, false}, {{"a", "<>", 3}, {"a", "<>", 3}, true},
      {{"a", "=", 3}, {"a", "=", 3}, true},    {{"a", ">=", 3}, {"a", "=", 3}, false},
      {{"b", ">=", 5}, {"a", ">=", 3}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(impliesAll({c.have}, {c.need}), c.implied)
        << c.have.column << c.have.op << c.have.value << " => " << c.need.column << c.need.op
        << c.need.value;
  EXPECT_TRUE(impliesAll({{"a", ">=", 5}, {"b", "=", 1}}, {{"b", ">", 0}, {"a", "<>", 1}}));
  EXPECT_FALSE(impliesAll({{"a", ">=", 5}}, {{"a", ">=", 3}, {"b", "=", 1}}));
}

}  // namespace
}  // namespace kv::jet
