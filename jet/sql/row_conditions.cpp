#include "jet/sql/row_conditions.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "jet/sql/jet_text.h"
#include "jet/sql/sqlite_functions.h"

namespace kv::jet {

namespace {

// A condition on a field as written, qualifier included.
struct FieldCondition {
  std::string qualifier;
  std::string column;
  std::string op;
  double value = 0;
};

// The same comparison read from its other side.
std::string mirrored(const std::string& op) {
  if (op == "<") return ">";
  if (op == ">") return "<";
  if (op == "<=") return ">=";
  if (op == ">=") return "<=";
  return op;  // "=", "<>"
}

// A number or a date the condition compares with. Numbers count when written as whole
// numbers: SQLite reads them exactly as the table reader does.
std::optional<double> constant(const Expr& e) {
  if (e.kind == Expr::Kind::Date) return e.number;
  if (e.kind != Expr::Kind::Number || e.text.empty() || e.text.size() > 15) return std::nullopt;
  std::int64_t v = 0;
  const char* end = e.text.data() + e.text.size();
  const auto [ptr, ec] = std::from_chars(e.text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return static_cast<double>(v);
}

// The terms of the WHERE clause's AND chain that are conditions on a field.
void termConditions(const Expr& term, std::vector<FieldCondition>& out) {
  if (term.kind == Expr::Kind::Binary && term.op == "AND") {
    for (const auto& a : term.args) termConditions(*a, out);
    return;
  }
  if (term.kind == Expr::Kind::Binary && isRowComparison(term.op) && term.args.size() == 2) {
    const Expr& l = *term.args[0];
    const Expr& r = *term.args[1];
    if (l.kind == Expr::Kind::Column)
      if (auto v = constant(r)) out.push_back({l.qualifier, l.text, term.op, *v});
    if (r.kind == Expr::Kind::Column)
      if (auto v = constant(l)) out.push_back({r.qualifier, r.text, mirrored(term.op), *v});
    return;
  }
  if (term.kind == Expr::Kind::Between && !term.negated && term.args.size() == 3 &&
      term.args[0]->kind == Expr::Kind::Column) {
    const auto lo = constant(*term.args[1]);
    const auto hi = constant(*term.args[2]);
    if (lo && hi) {
      out.push_back({term.args[0]->qualifier, term.args[0]->text, ">=", *lo});
      out.push_back({term.args[0]->qualifier, term.args[0]->text, "<=", *hi});
    }
  }
}

bool hasAggregate(const Expr& e) {
  if (e.kind == Expr::Kind::Function) {
    const JetFunction* f = findJetFunction(toUpper(e.text));
    if (f && f->kind == JetFunction::Kind::Aggregate) return true;
  }
  for (const auto& a : e.args)
    if (hasAggregate(*a)) return true;
  return false;
}

// The name a SELECT item gives its column; empty for * and unnamed expressions.
std::string outputName(const SelectItem& item) {
  if (!item.alias.empty()) return item.alias;
  if (item.expr && item.expr->kind == Expr::Kind::Column) return item.expr->text;
  return {};
}

class Readings {
 public:
  void query(const Query& q, const std::vector<RowCondition>& outer) {
    if (q.members.empty()) return;
    const bool compound = q.members.size() > 1;
    for (const SelectCore& core : q.members) {
      std::vector<FieldCondition> onInput;
      for (const RowCondition& c : outer)
        if (auto f = throughItems(q, core, compound, c)) onInput.push_back(std::move(*f));
      if (core.where) termConditions(*core.where, onInput);
      const bool single = core.from.size() == 1 && core.from[0]->kind != TableRef::Kind::Join;
      for (const auto& t : core.from)
        if (t) table(*t, onInput, single, false);
    }
  }

  std::map<std::string, RowConditions> result() && { return std::move(tables_); }

 private:
  // The condition on an output column of `core` as a condition on the field it lists,
  // when filtering the rows before the SELECT gives the same result.
  static std::optional<FieldCondition> throughItems(const Query& q, const SelectCore& core,
                                                    bool compound, const RowCondition& c) {
    if (core.top) return std::nullopt;
    if (core.groupBy.empty())
      for (const auto& it : core.items)
        if (it.expr && hasAggregate(*it.expr)) return std::nullopt;
    const Expr* field = nullptr;
    if (compound) {
      // A UNION's columns are named by its first member and matched by position.
      const auto& first = q.members.front().items;
      std::optional<std::size_t> at;
      for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].expr && first[i].expr->kind == Expr::Kind::Star) return std::nullopt;
        if (!sameName(outputName(first[i]), c.column)) continue;
        if (at) return std::nullopt;
        at = i;
      }
      if (!at || *at >= core.items.size()) return std::nullopt;
      for (std::size_t i = 0; i <= *at; ++i)
        if (core.items[i].expr && core.items[i].expr->kind == Expr::Kind::Star) return std::nullopt;
      field = core.items[*at].expr.get();
    } else {
      const Expr* star = nullptr;
      for (const auto& it : core.items) {
        if (!it.expr) continue;
        if (it.expr->kind == Expr::Kind::Star) {
          if (star) return std::nullopt;
          star = it.expr.get();
          continue;
        }
        if (!sameName(outputName(it), c.column)) continue;
        if (field) return std::nullopt;
        field = it.expr.get();
      }
      // A column no item names comes through * (the field of that name of its tables).
      if (!field && star) return FieldCondition{star->qualifier, c.column, c.op, c.value};
    }
    if (!field || field->kind != Expr::Kind::Column) return std::nullopt;
    if (!core.groupBy.empty()) {
      bool key = false;
      for (const auto& g : core.groupBy)
        key = key || (g && g->kind == Expr::Kind::Column && sameName(g->text, field->text) &&
                      sameName(g->qualifier, field->qualifier));
      if (!key) return std::nullopt;
    }
    return FieldCondition{field->qualifier, field->text, c.op, c.value};
  }

  // The conditions of `conditions` on the fields of the FROM item named `name`.
  static std::vector<RowCondition> on(const std::vector<FieldCondition>& conditions,
                                      const std::string& name, bool single) {
    std::vector<RowCondition> mine;
    for (const FieldCondition& f : conditions) {
      const RowCondition c{f.column, f.op, f.value};
      if (((f.qualifier.empty() && single) ||
           (!f.qualifier.empty() && sameName(f.qualifier, name))) &&
          !includesAll(mine, {c}))
        mine.push_back(c);
    }
    return mine;
  }

  void table(const TableRef& t, const std::vector<FieldCondition>& conditions, bool single,
             bool nullable) {
    static const std::vector<FieldCondition> kNone;
    const auto& reaching = nullable ? kNone : conditions;
    switch (t.kind) {
      case TableRef::Kind::Table:
        reading(toUpper(t.name), on(reaching, t.alias.empty() ? t.name : t.alias, single));
        return;
      case TableRef::Kind::Derived:
        if (t.query) query(*t.query, on(reaching, t.alias, single));
        return;
      case TableRef::Kind::Join: {
        const bool left = t.joinType == "LEFT", right = t.joinType == "RIGHT";
        if (t.left) table(*t.left, reaching, false, right);
        if (t.right) table(*t.right, reaching, false, left);
        return;
      }
    }
  }

  // Every reading narrows a table no further than all its readings together.
  void reading(const std::string& table, RowConditions conditions) {
    const auto it = tables_.find(table);
    if (it == tables_.end()) {
      tables_.emplace(table, std::move(conditions));
      return;
    }
    RowConditions both;
    for (const RowCondition& c : it->second)
      if (includesAll(conditions, {c})) both.push_back(c);
    it->second = std::move(both);
  }

  std::map<std::string, RowConditions> tables_;
};

}  // namespace

bool sameCondition(const RowCondition& a, const RowCondition& b) {
  return sameName(a.column, b.column) && a.op == b.op && a.value == b.value;
}

bool includesAll(const RowConditions& have, const RowConditions& need) {
  for (const RowCondition& n : need) {
    bool found = false;
    for (const RowCondition& h : have) found = found || sameCondition(h, n);
    if (!found) return false;
  }
  return true;
}

namespace {

// Whether a value that meets `h` meets `n` (same column): comparisons of a number with two
// bounds.
bool implies(const RowCondition& h, const RowCondition& n) {
  const double x = h.value, v = n.value;
  const std::string& o = h.op;
  if (n.op == "=") return o == "=" && x == v;
  if (n.op == ">=") return (o == "=" || o == ">=" || o == ">") && x >= v;
  if (n.op == ">") return ((o == "=" || o == ">=") && x > v) || (o == ">" && x >= v);
  if (n.op == "<=") return (o == "=" || o == "<=" || o == "<") && x <= v;
  if (n.op == "<") return ((o == "=" || o == "<=") && x < v) || (o == "<" && x <= v);
  if (n.op == "<>")
    return (o == "<>" && x == v) || (o == "=" && x != v) || (o == "<" && x <= v) ||
           (o == "<=" && x < v) || (o == ">" && x >= v) || (o == ">=" && x > v);
  return false;
}

}  // namespace

bool impliesAll(const RowConditions& have, const RowConditions& need) {
  for (const RowCondition& n : need) {
    bool found = false;
    for (const RowCondition& h : have)
      found = found || (sameName(h.column, n.column) && implies(h, n));
    if (!found) return false;
  }
  return true;
}

std::map<std::string, RowConditions> rowConditions(const Query& query) {
  Readings r;
  r.query(query, {});
  return std::move(r).result();
}

}  // namespace kv::jet
