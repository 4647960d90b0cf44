// lector-mdb: reads the tables of an Access file with libmdb and streams them to the
// engine that started it (mdb_reader_protocol.h). It runs as its own process so that a
// damaged file can only make this program fail: it limits its own memory, ends with its
// parent, and checks what Jet's structures let it check, so that damage is reported
// instead of read as fewer rows.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Debian's mdbtools.h opens extern "C" before including glib: glib must come first.
#include <glib.h>
#include <mdbtools.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jet/mdb/helper_process.h"
#include "jet/mdb/mdb_reader_protocol.h"
#include "jet/table_source.h"
#include "jet/textos.h"

namespace {

using namespace kv::jet;
namespace textos_jet = kv::textos_jet;
namespace text = kv::textos_jet::text;

// A failure this program reports to the engine: its Spanish detail.
struct Failure {
  std::string detail;
};

[[noreturn]] void damaged(std::string detail) {
  throw Failure{std::move(detail)};
}

struct MdbCloser {
  void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TableDefFree {
  void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using MdbPtr = std::unique_ptr<MdbHandle, MdbCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableDefFree>;
struct GFree {
  void operator()(void* p) const { g_free(p); }
};

// Row offsets on a data page: the low bits place the row, the high bits mark it.
constexpr unsigned kOffsetMask = 0x1FFF;
constexpr unsigned kDeletedRow = 0x8000;   // deleted, or the moved copy of another row
constexpr unsigned kOverflowRow = 0x4000;  // holds a pointer to where the row went
constexpr int kMaxOverflowHops = 8;

// The pages a table walk reads, taken from the file a window of consecutive pages at a
// time: libmdb's own read of a page costs three system calls (a size check, a seek and
// the read), and a table's data pages mostly follow one another. Pages read ahead are as
// old as the walk itself: the engine checks after each load that the file did not change.
class PageWindow {
 public:
  static constexpr std::size_t kPages = 32;

  // An encoded file's pages are encrypted with its key: libmdb's reads decrypt them.
  static bool encoded(const MdbHandle* mdb) { return mdb->f->db_key != 0; }

  // The bytes of `page` of a file that is not encoded, valid until the next call; null
  // when the file ends before it.
  const unsigned char* at(MdbHandle* mdb, std::uint32_t page) {
    const auto size = static_cast<std::size_t>(mdb->fmt->pg_size);
    if (page < first_ || page >= first_ + count_) {
      bytes_.resize(kPages * size);
      count_ = 0;
      first_ = page;
      const int fd = fileno(mdb->f->stream);
      std::size_t got = 0;
      while (got < bytes_.size()) {
        const ssize_t n =
            ::pread(fd, bytes_.data() + got, bytes_.size() - got,
                    static_cast<off_t>(page) * static_cast<off_t>(size) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      count_ = static_cast<std::uint32_t>(got / size);
      if (count_ == 0) return nullptr;
    }
    return bytes_.data() + static_cast<std::size_t>(page - first_) * size;
  }

  // Puts `page` in libmdb's page buffer as mdb_read_pg does. False when the file ends
  // before it.
  bool load(MdbHandle* mdb, std::uint32_t page) {
    const auto size = static_cast<std::size_t>(mdb->fmt->pg_size);
    if (encoded(mdb)) return mdb_read_pg(mdb, page) == static_cast<ssize_t>(size);
    const unsigned char* bytes = at(mdb, page);
    if (!bytes) return false;
    std::memcpy(mdb->pg_buf, bytes, size);
    mdb->cur_pg = page;
    mdb->cur_pos = 0;
    return true;
  }

 private:
  std::vector<unsigned char> bytes_;
  std::uint32_t first_ = 0;
  std::uint32_t count_ = 0;
};

struct Open {
  MdbPtr mdb;
  std::uint64_t fileSize = 0;
  PageWindow window;
  std::uint64_t pages() const { return fileSize / static_cast<std::uint64_t>(mdb->fmt->pg_size); }
};

// The data pages a table's usage map names, in order, as mdb_map_find_next gives them.
// The map of a large table (type 1) lists map pages, each a bitmap of the pages that
// follow its place: libmdb reads the map page again for every data page; here it is
// read once.
class UsageMap {
 public:
  UsageMap(Open& o, unsigned char* map, unsigned size) : o_(o), map_(map), size_(size) {}

  // The first page after `after`; 0 past the last, -1 when the map cannot be read.
  gint32 next(guint32 after) {
    MdbHandle* mdb = o_.mdb.get();
    if (size_ == 0 || map_[0] != 1) return mdb_map_find_next(mdb, map_, size_, after);
    const auto bits = static_cast<guint32>(mdb->fmt->pg_size - 4) * 8;
    const guint32 entries = (size_ - 1) / 4;
    guint32 from = (after + 1) % bits;
    for (guint32 entry = (after + 1) / bits; entry < entries; ++entry, from = 0) {
      const auto mapPage =
          static_cast<guint32>(mdb_get_int32(map_, static_cast<int>(entry * 4 + 1)));
      if (mapPage == 0) continue;
      const unsigned char* bitmap = bitmapOf(mapPage);
      if (!bitmap) return -1;
      for (guint32 i = from; i < bits; ++i)
        if (bitmap[i / 8] & (1u << (i % 8))) return static_cast<gint32>(entry * bits + i);
    }
    return 0;
  }

 private:
  const unsigned char* bitmapOf(guint32 page) {
    MdbHandle* mdb = o_.mdb.get();
    const auto size = static_cast<std::size_t>(mdb->fmt->pg_size);
    if (page != cached_) {
      cached_ = 0;
      page_.resize(size);
      if (PageWindow::encoded(mdb)) {
        if (mdb_read_alt_pg(mdb, page) != static_cast<ssize_t>(size)) return nullptr;
        std::memcpy(page_.data(), mdb->alt_pg_buf, size);
      } else {
        const unsigned char* bytes = o_.window.at(mdb, page);
        if (!bytes) return nullptr;
        std::memcpy(page_.data(), bytes, size);
      }
      cached_ = page;
    }
    return page_.data() + 4;
  }

  Open& o_;
  unsigned char* map_;
  unsigned size_;
  guint32 cached_ = 0;
  std::vector<unsigned char> page_;
};

// The definition of the catalog (MSysObjects, page 2); `table` is null when unreadable.
struct CatalogTable {
  std::unique_ptr<MdbCatalogEntry> entry = std::make_unique<MdbCatalogEntry>();
  TablePtr table;  // refers to `entry`, and goes first
};

CatalogTable readCatalogTable(MdbHandle* mdb) {
  CatalogTable c;
  c.entry->mdb = mdb;
  c.entry->object_type = MDB_TABLE;
  c.entry->table_pg = 2;
  std::strcpy(c.entry->object_name, "MSysObjects");
  c.table.reset(mdb_read_table(c.entry.get()));
  if (c.table && (!c.table->usage_map || c.table->map_sz == 0)) c.table.reset();
  return c;
}

Open openMdb(const std::string& path) {
  Open o;
  o.mdb.reset(mdb_open(path.c_str(), MDB_NOFLAGS));
  if (!o.mdb) damaged(text::kLibmdbNoPudoAbrirEl);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) damaged(textos_jet::systemError(errno));
  o.fileSize = static_cast<std::uint64_t>(st.st_size);
  // The catalog's own table first: libmdb reads it without checking its usage map.
  if (!readCatalogTable(o.mdb.get()).table) damaged(text::kNoSePudoLeerEl);
  if (!mdb_read_catalog(o.mdb.get(), MDB_TABLE)) damaged(text::kNoSePudoLeerEl);
  return o;
}

ColumnKind kindOf(int type) {
  switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
      return ColumnKind::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
      return ColumnKind::Real;
    case MDB_DATETIME:
      return ColumnKind::Date;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
      return ColumnKind::Text;
    default:
      return ColumnKind::Blob;
  }
}

// A Jet 4 text (UCS-2, or "compressed": FF FE, then a byte a character until a zero byte
// switches to two) whose characters are all ASCII, other than NUL, is those bytes, in
// UTF-8 as in any ASCII-compatible set. False for any other text, left to libmdb.
bool asciiText(const char* src, std::size_t len, std::string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(src);
  auto ascii = [](unsigned char c) { return c != 0 && c < 0x80; };
  if (len >= 2 && s[0] == 0xFF && s[1] == 0xFE) {
    for (std::size_t i = 2; i < len; ++i)
      if (!ascii(s[i])) return false;
    out.assign(src + 2, len - 2);
    return true;
  }
  if (len % 2 != 0) return false;
  out.resize(len / 2);
  for (std::size_t i = 0; i < len; i += 2) {
    if (s[i + 1] != 0 || !ascii(s[i])) return false;
    out[i / 2] = static_cast<char>(s[i]);
  }
  return true;
}

// Whether libmdb writes its texts in UTF-8 (it takes the set from MDB_ICONV).
bool utf8Output() {
  static const bool utf8 = [] {
    const char* set = std::getenv("MDB_ICONV");
    return !set || std::strcmp(set, "UTF-8") == 0;
  }();
  return utf8;
}

// Text stored in Jet's encodings (UCS-2, compressed UCS-2, code page) as UTF-8. A Jet 4
// text of ASCII characters, nearly every key and code, is taken as it is, without
// libmdb's conversion through iconv and the memory it takes for each field.
std::string decodeText(MdbHandle* mdb, const char* src, std::size_t len) {
  if (len == 0) return {};
  if (mdb->f->jet_version == MDB_VER_JET4 && utf8Output()) {
    std::string ascii;
    if (asciiText(src, len, ascii)) return ascii;
  }
  std::string out(2 * len + 16, '\0');
  const int n = mdb_unicode2ascii(mdb, src, len, out.data(), out.size());
  out.resize(n > 0 ? std::min(static_cast<std::size_t>(n), out.size()) : 0);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// The bytes of a long value (memo or OLE): in the row, on one long-value page or on
// a chain of them.
std::string readLongValue(const Open& o, int start, int size) {
  MdbHandle* mdb = o.mdb.get();
  if (size < MDB_MEMO_OVERHEAD) return {};
  const std::uint32_t head = static_cast<std::uint32_t>(mdb_get_int32(mdb->pg_buf, start));
  const std::uint32_t valueLen = head & 0x3FFFFFFF;
  if (head & 0x80000000u)
    return std::string(reinterpret_cast<const char*>(mdb->pg_buf) + start + MDB_MEMO_OVERHEAD,
                       static_cast<std::size_t>(size - MDB_MEMO_OVERHEAD));
  std::int32_t pgRow = static_cast<std::int32_t>(mdb_get_int32(mdb->pg_buf, start + 4));
  void* buf = nullptr;
  int rowStart = 0;
  std::size_t len = 0;
  auto fetch = [&] {
    if (mdb_find_pg_row(mdb, pgRow, &buf, &rowStart, &len) != 0) damaged(text::kValorLargoIlegible);
    if (rowStart < 0 || rowStart + len > static_cast<std::size_t>(mdb->fmt->pg_size))
      damaged(text::kValorLargoFueraDeLa);
  };
  if (head & 0x40000000u) {
    fetch();
    return std::string(static_cast<const char*>(buf) + rowStart, len);
  }
  if ((head & 0xFF000000u) != 0) damaged(text::kValorLargoConMarcasDesconocidas);
  if (valueLen > reader::kMaxValue || valueLen > o.fileSize)
    damaged(text::kValorLargoDemasiadoGrande);
  std::string raw;
  raw.reserve(valueLen);
  for (std::uint64_t guard = 0; pgRow != 0; ++guard) {
    if (guard > o.pages()) damaged(text::kCadenaDePaginasCircular);
    fetch();
    if (len < 4 || raw.size() + len - 4 > valueLen) break;
    raw.append(static_cast<const char*>(buf) + rowStart + 4, len - 4);
    pgRow = static_cast<std::int32_t>(mdb_get_int32(buf, rowStart));
  }
  return raw;
}

// The shortest decimal that reads back as the same float, as Access shows a Single.
double singleValue(float f) {
  if (!std::isfinite(f)) return f;
  char buf[32];
  for (int prec = 6; prec <= 9; ++prec) {
    const auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, prec);
    float back = 0;
    std::from_chars(buf, r.ptr, back);
    if (back == f) {
      double d = 0;
      std::from_chars(buf, r.ptr, d);
      return d;
    }
  }
  return f;
}

// A field's bytes lie inside the row's page.
void inPage(const MdbHandle* mdb, const MdbField& f) {
  if (f.start < 0 || f.siz < 0 || f.start + f.siz > mdb->fmt->pg_size)
    damaged(text::kCampoFueraDeLaPagina);
}

// A fixed-size field holds at least the n bytes of its type.
void atLeast(const MdbField& f, int n) {
  if (f.siz < n) damaged(text::kCampoMasCortoQueSu);
}

// The value of a number, date or yes/no field as the engine gets it: an integer or a real.
struct Number {
  bool integer = false;
  std::int64_t i = 0;
  double d = 0;
  double value() const { return integer ? static_cast<double>(i) : d; }
};

// A number field's value; nothing when it is null. Only for the kinds isNumberKind takes.
std::optional<Number> numberCell(const Open& o, MdbColumn* col, const MdbField& f) {
  MdbHandle* mdb = o.mdb.get();
  const unsigned char* pg = mdb->pg_buf;
  const int type = col->col_type;
  // Yes/no lives in the null bitmap: set means Yes.
  if (type == MDB_BOOL) return Number{true, f.is_null ? 0 : -1, 0};
  if (f.is_null) return std::nullopt;
  inPage(mdb, f);
  const int start = f.start;
  auto integer = [](std::int64_t v) { return Number{true, v, 0}; };
  auto real = [](double v) { return Number{false, 0, v}; };
  switch (type) {
    case MDB_BYTE:
      atLeast(f, 1);
      return integer(pg[start]);
    case MDB_INT:
      atLeast(f, 2);
      return integer(static_cast<std::int16_t>(mdb_get_int16(mdb->pg_buf, start)));
    case MDB_LONGINT:
    case MDB_COMPLEX:
      atLeast(f, 4);
      return integer(static_cast<std::int32_t>(mdb_get_int32(mdb->pg_buf, start)));
    case MDB_MONEY: {
      atLeast(f, 8);
      std::int64_t v;
      std::memcpy(&v, pg + start, 8);
      return real(static_cast<double>(v) / 10000.0);
    }
    case MDB_FLOAT:
      atLeast(f, 4);
      return real(singleValue(mdb_get_single(mdb->pg_buf, start)));
    case MDB_NUMERIC: {
      atLeast(f, 17);
      std::unique_ptr<char, GFree> s(
          mdb_numeric_to_string(mdb, start, col->col_scale, col->col_prec));
      double v = 0;
      if (s) std::from_chars(s.get(), s.get() + std::strlen(s.get()), v);
      return real(v);
    }
    default:  // MDB_DOUBLE, MDB_DATETIME
      atLeast(f, 8);
      return real(mdb_get_double(mdb->pg_buf, start));
  }
}

void sendCell(PipeOut& out, const Open& o, MdbColumn* col, const MdbField& f) {
  const int type = col->col_type;
  if (isNumberKind(kindOf(type))) {
    const auto n = numberCell(o, col, f);
    if (!n) return out.u8(reader::kNull);
    out.u8(n->integer ? reader::kInt : reader::kReal);
    if (n->integer)
      out.i64(n->i);
    else
      out.f64(n->d);
    return;
  }
  if (f.is_null) return out.u8(reader::kNull);
  MdbHandle* mdb = o.mdb.get();
  const unsigned char* pg = mdb->pg_buf;
  inPage(mdb, f);
  const int start = f.start, siz = f.siz;
  switch (type) {
    case MDB_TEXT:
      out.u8(reader::kText);
      out.bytes(decodeText(mdb, reinterpret_cast<const char*>(pg) + start,
                           static_cast<std::size_t>(siz)));
      return;
    case MDB_MEMO: {
      const std::string raw = readLongValue(o, start, siz);
      out.u8(reader::kText);
      out.bytes(decodeText(mdb, raw.data(), raw.size()));
      return;
    }
    case MDB_REPID: {
      atLeast(f, 16);
      std::unique_ptr<char, GFree> s(mdb_col_to_string(mdb, mdb->pg_buf, start, type, siz));
      out.u8(reader::kText);
      out.bytes(s ? s.get() : "");
      return;
    }
    case MDB_OLE:
      out.u8(reader::kBlob);
      out.bytes(readLongValue(o, start, siz));
      return;
    default:
      out.u8(reader::kBlob);
      out.bytes(std::string_view(reinterpret_cast<const char*>(pg) + start,
                                 static_cast<std::size_t>(siz)));
  }
}

// A condition the rows sent must meet: field `column` compared with `value` by `op`.
struct Condition {
  unsigned column = 0;
  std::string op;
  double value = 0;
  bool met(double v) const { return meetsComparison(v, op, value); }
};

void checkCatalog(Open& o);

void listTables(PipeOut& out, const std::string& path) {
  Open o = openMdb(path);
  checkCatalog(o);
  MdbHandle* mdb = o.mdb.get();
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (e->object_type == MDB_TABLE && mdb_is_user_table(e)) {
      out.u8(reader::kTable);
      out.bytes(e->object_name);
    }
  }
  out.u8(reader::kEnd);
}

// Streams one table by walking the data pages its usage map names. Every named page
// must be in the file and be a data page of the table, and the live rows must add up to
// the count the table definition stores: anything else is damage, never fewer rows.
class TableWalk {
 public:
  // Without `out` the rows are only counted (the catalog, read by libmdb itself).
  TableWalk(PipeOut* out, Open& o, MdbTableDef* table, std::vector<Condition> keep = {})
      : out_(out),
        o_(o),
        mdb_(o.mdb.get()),
        table_(table),
        name_(table->name),
        keep_(std::move(keep)) {}

  void run() {
    const unsigned ncols = table_->num_cols;
    fields_.resize(ncols);
    byColumn_.resize(ncols);
    if (!table_->usage_map || table_->map_sz == 0) {
      if (table_->num_rows != 0) fail(text::kSinMapaDeUso);
    } else {
      UsageMap map(o_, table_->usage_map, static_cast<unsigned>(table_->map_sz));
      guint32 page = 0;
      for (;;) {
        const gint32 next = map.next(page);
        if (next < 0) fail(text::kMapaDeUsoIlegible);
        if (next == 0) break;
        if (static_cast<guint32>(next) <= page) fail(text::kMapaDeUsoDesordenado);
        page = static_cast<guint32>(next);
        readPage(page);
      }
    }
    if (rows_ != table_->num_rows) fail(textos_jet::rowCountMismatch(rows_, table_->num_rows));
  }

 private:
  [[noreturn]] void fail(const std::string& what) {
    damaged(textos_jet::damagedTable(name_, what));
  }

  // Loads `page` into libmdb's page buffer, checking it is one of the table's data pages.
  void load(guint32 page) {
    if (page >= o_.pages() || !o_.window.load(mdb_, page)) fail(textos_jet::pageMissing(page));
    if (mdb_->pg_buf[0] != MDB_PAGE_DATA ||
        static_cast<guint32>(mdb_get_int32(mdb_->pg_buf, 4)) != table_->entry->table_pg)
      fail(textos_jet::pageNotOfTable(page));
  }

  unsigned rowsOnPage(guint32 page) {
    const int rco = mdb_->fmt->row_count_offset;
    const unsigned n = static_cast<unsigned>(mdb_get_int16(mdb_->pg_buf, rco));
    if (rco + 2 + 2 * static_cast<std::size_t>(n) > static_cast<std::size_t>(mdb_->fmt->pg_size))
      fail(textos_jet::rowUnreadable(page, n));
    return n;
  }

  void readPage(guint32 page) {
    load(page);
    const unsigned n = rowsOnPage(page);
    for (unsigned r = 0; r < n; ++r) {
      const unsigned flags = static_cast<unsigned>(
          mdb_get_int16(mdb_->pg_buf, mdb_->fmt->row_count_offset + 2 + 2 * r));
      if (flags & kDeletedRow) continue;
      if (flags & kOverflowRow) {
        followOverflow(page, r);
        load(page);  // back to the page being walked
        continue;
      }
      sendRow(page, r);
    }
  }

  // A row that no longer fitted its page holds a pointer (page << 8 | row) to its copy.
  void followOverflow(guint32 page, unsigned r) {
    guint32 at = page;
    unsigned row = r;
    for (int hop = 0; hop <= kMaxOverflowHops; ++hop) {
      int start = 0;
      std::size_t size = 0;
      if (mdb_find_row(mdb_, static_cast<int>(row), &start, &size) != 0 || size < 4)
        fail(textos_jet::rowUnreadable(at, row));
      const auto ptr = static_cast<guint32>(mdb_get_int32(mdb_->pg_buf, start & kOffsetMask));
      at = ptr >> 8;
      row = ptr & 0xFF;
      load(at);
      if (row >= rowsOnPage(at)) fail(text::kFilaDesbordadaIlegible);
      const unsigned flags = static_cast<unsigned>(
          mdb_get_int16(mdb_->pg_buf, mdb_->fmt->row_count_offset + 2 + 2 * row));
      if (!(flags & kOverflowRow)) return sendRow(at, row);
    }
    fail(text::kFilaDesbordadaIlegible);
  }

  void sendRow(guint32 page, unsigned r) {
    int start = 0;
    std::size_t size = 0;
    if (mdb_find_row(mdb_, static_cast<int>(r), &start, &size) != 0 || size == 0)
      fail(textos_jet::rowUnreadable(page, r));
    start &= kOffsetMask;
    if (!out_) {
      ++rows_;
      return;
    }
    const unsigned ncols = static_cast<unsigned>(fields_.size());
    if (mdb_crack_row(table_, start, size, fields_.data()) < 0)
      fail(textos_jet::rowUnreadable(page, r));
    std::fill(byColumn_.begin(), byColumn_.end(), nullptr);
    for (unsigned i = 0; i < ncols; ++i)
      if (fields_[i].colnum >= 0 && static_cast<unsigned>(fields_[i].colnum) < ncols)
        byColumn_[fields_[i].colnum] = &fields_[i];
    ++rows_;
    for (const Condition& k : keep_) {
      if (!byColumn_[k.column]) fail(text::kFilaSinTodosSusCampos);
      auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, k.column));
      const auto n = numberCell(o_, col, *byColumn_[k.column]);
      if (!n || !k.met(n->value())) return;
    }
    out_->u8(reader::kRow);
    for (unsigned c = 0; c < ncols; ++c) {
      auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, c));
      if (!byColumn_[c]) fail(text::kFilaSinTodosSusCampos);
      sendCell(*out_, o_, col, *byColumn_[c]);
    }
  }

  PipeOut* out_;
  Open& o_;
  MdbHandle* mdb_;
  MdbTableDef* table_;
  std::string name_;
  std::vector<MdbField> fields_;
  std::vector<const MdbField*> byColumn_;
  std::vector<Condition> keep_;
  std::uint64_t rows_ = 0;
};

// The catalog's pages checked as a table's: libmdb skips the damaged ones silently, which
// would hide tables.
void checkCatalog(Open& o) {
  CatalogTable c = readCatalogTable(o.mdb.get());
  if (!c.table) damaged(text::kNoSePudoLeerEl);
  TableWalk(nullptr, o, c.table.get()).run();
}

// The conditions of the command line (field, operator, value) that name a number field.
std::vector<Condition> conditionsOn(MdbTableDef* table, char** args, int count) {
  std::vector<Condition> keep;
  for (int a = 0; a + 2 < count; a += 3) {
    Condition k;
    k.op = args[a + 1];
    const char* v = args[a + 2];
    const char* end = v + std::strlen(v);
    const auto r = std::from_chars(v, end, k.value);
    if (!isRowComparison(k.op) || r.ec != std::errc{} || r.ptr != end)
      damaged(text::kCondicionDeFilasInvalida);
    const std::string name = reader::keyColumnName(args[a]);
    for (unsigned c = 0; c < table->num_cols; ++c) {
      auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
      if (isNumberKind(kindOf(col->col_type)) && reader::keyColumnName(col->name) == name) {
        k.column = c;
        keep.push_back(k);
        break;
      }
    }
  }
  return keep;
}

void readTable(PipeOut& out, const std::string& path, const std::string& name, char** args,
               int count) {
  Open o = openMdb(path);
  checkCatalog(o);
  std::string n = name;
  TablePtr table(mdb_read_table_by_name(o.mdb.get(), n.data(), MDB_TABLE));
  if (!table) damaged(textos_jet::damagedTable(name, text::kNoSePudoLeerLa));
  if (!mdb_read_columns(table.get())) damaged(text::kNoSePudieronLeerLos);
  const unsigned ncols = table->num_cols;
  if (ncols == 0 || ncols > reader::kMaxColumns || !table->columns || table->columns->len != ncols)
    damaged(text::kTablaSinCampos);
  out.u8(reader::kColumns);
  out.u32(ncols);
  for (unsigned i = 0; i < ncols; ++i) {
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
    out.bytes(col->name);
    out.u8(static_cast<std::uint8_t>(kindOf(col->col_type)));
  }
  TableWalk(&out, o, table.get(), conditionsOn(table.get(), args, count)).run();
  out.u8(reader::kEnd);
}

bool parseNumber(const char* s, std::uint64_t& v) {
  const char* end = s + std::strlen(s);
  const auto r = std::from_chars(s, end, v);
  return r.ec == std::errc{} && r.ptr == end;
}

// Ends this program with the process that started it (also when that one is already
// gone), and caps its address space.
void applyLimits(std::uint64_t parent, std::uint64_t memory) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (parent != 0 && static_cast<std::uint64_t>(::getppid()) != parent) _exit(5);
#if !defined(__SANITIZE_ADDRESS__)
  // (The address sanitizer reserves terabytes of address space; its builds get the
  // limit through its own allocator instead.)
  if (memory > 0) {
    const rlimit lim{memory, memory};
    ::setrlimit(RLIMIT_AS, &lim);
  }
#else
  (void)memory;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t parent = 0, memory = 0;
  int i = 1;
  for (; i + 1 < argc; i += 2) {
    std::uint64_t* target = nullptr;
    if (std::strcmp(argv[i], reader::kParentOption) == 0) target = &parent;
    if (std::strcmp(argv[i], reader::kMemoryOption) == 0) target = &memory;
    if (!target) break;
    if (!parseNumber(argv[i + 1], *target)) return 2;
  }
  const bool list = i + 2 == argc && std::strcmp(argv[i], reader::kListCommand) == 0;
  const bool table =
      i + 3 <= argc && (argc - i - 3) % 3 == 0 && std::strcmp(argv[i], reader::kTableCommand) == 0;
  if (!list && !table) {
    std::fprintf(stderr,
                 "uso: lector-mdb [--padre PID] [--memoria BYTES] tablas ARCHIVO\n"
                 "     lector-mdb [--padre PID] [--memoria BYTES] tabla NOMBRE ARCHIVO "
                 "[CAMPO OP VALOR]...\n"
                 "Programa auxiliar del motor Jet: escribe su resultado en el descriptor 3.\n");
    return 2;
  }
  applyLimits(parent, memory);
  ::signal(SIGPIPE, SIG_IGN);  // a vanished reader shows as a failed write
  PipeOut out(kHelperStreamFd);
  try {
    if (list)
      listTables(out, argv[i + 1]);
    else
      readTable(out, argv[i + 2], argv[i + 1], argv + i + 3, argc - i - 3);
  } catch (const Failure& f) {
    out.u8(reader::kError);
    out.bytes(f.detail);
  } catch (const std::bad_alloc&) {
    out.u8(reader::kError);
    out.bytes(text::kMemoriaInsuficiente);
  }
  out.flush();
  return 0;
}
