/*
 * Runs the SQL of the key-value store through prepared statements kept for reuse, and turns rows
 * back into the texts they stand for. A text is either whole in one row or a list spread over
 * several, and `recorrer` merges both kinds into one walk by key. Output goes to callbacks piece
 * by piece, so a long list need not be joined first; `entradas` is the caller that does join it.
 */
#include <cerrno>

#include "store/internal/Sqlite.h"

namespace store::sqlite {

std::string_view columnaTexto(sqlite3_stmt* st, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  // Asked after the text call, which may convert the value: the count is then that of the UTF-8
  // bytes. The view lasts only until the statement steps again or is reset.
  const int n = sqlite3_column_bytes(st, col);
  return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
}

void bindTexto(sqlite3_stmt* st, int idx, std::string_view s) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which `bindPrefijo` needs because its `tope`
  // dies on return.
  sqlite3_bind_text64(st, idx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Binds the range of keys that start with the prefix: "ab" gives "ab" and "ac", "a\xFF" gives
// "a\xFF" and "b". An empty or all-0xFF prefix has no upper bound, so NULL is bound.
void bindPrefijo(sqlite3_stmt* st, std::string_view prefijo) {
  bindTexto(st, 1, prefijo);
  std::string tope(prefijo);
  while (!tope.empty() && static_cast<unsigned char>(tope.back()) == 0xFF) tope.pop_back();
  if (tope.empty()) {
    sqlite3_bind_null(st, 2);
  } else {
    tope.back() = static_cast<char>(static_cast<unsigned char>(tope.back()) + 1);
    bindTexto(st, 2, tope);
  }
}

std::string rutaUtf8(const std::filesystem::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

KeyValueStore::Fallo falloDe(sqlite3* db) {
  // The low byte is the primary code: SQLITE_IOERR_WRITE (778) becomes SQLITE_IOERR (10).
  const int primario = sqlite3_errcode(db) & 0xFF;
  if (primario == SQLITE_FULL) return KeyValueStore::Fallo::Lleno;
#ifdef ENOSPC
  if (primario == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC) {
    return KeyValueStore::Fallo::Lleno;
  }
#endif
  return KeyValueStore::Fallo::Otro;
}

Sentencias::Uso Sentencias::operator()(const char* sql) {
  for (auto& [texto, st] : m_st) {
    if (texto == sql) return Uso(st);
  }
  sqlite3_stmt* st = nullptr;
  // A statement that fails to prepare is not kept, so the next call tries again.
  if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return Uso(nullptr);
  }
  m_st.emplace_back(sql, st);
  return Uso(st);
}

// `numeros` says how many of `n` and `m` are bound, at 2 and 3; `texto` also takes 2. A statement
// that returns a row counts as failed.
bool Sentencias::ejecutar(const char* sql, std::string_view k, std::int64_t n, std::int64_t m,
                          int numeros, std::optional<std::string_view> texto) {
  Uso st = (*this)(sql);
  if (!st) return false;
  bindTexto(*st, 1, k);
  if (numeros >= 1) sqlite3_bind_int64(*st, 2, n);
  if (numeros >= 2) sqlite3_bind_int64(*st, 3, m);
  if (texto) bindTexto(*st, 2, *texto);
  return sqlite3_step(*st) == SQLITE_DONE;
}

// Rows a and b arrive as "[", "a", ",", "b", "]". False can also come after pieces were delivered,
// when a later step fails.
bool Sentencias::recorrerLista(std::string_view k,
                               const std::function<void(std::string_view)>& trozo) {
  {
    Uso es = (*this)(SQL_ES_LISTA);
    if (!es) return false;
    bindTexto(*es, 1, k);
    if (sqlite3_step(*es) != SQLITE_ROW) return false;
  }
  Uso st = (*this)(SQL_FILAS);
  if (!st) return false;
  bindTexto(*st, 1, k);
  trozo("[");
  bool primera = true;
  int paso = SQLITE_ROW;
  while ((paso = sqlite3_step(*st)) == SQLITE_ROW) {
    if (!primera) trozo(",");
    primera = false;
    trozo(columnaTexto(*st, 0));
  }
  trozo("]");
  return paso == SQLITE_DONE;
}

void Sentencias::recorrer(std::string_view prefijo, bool conFilas,
                          const std::function<void(std::string_view)>& clave,
                          const std::function<void(std::string_view)>& trozo) {
  Uso kv = (*this)(SQL_ENTRIES);
  if (!kv) return;
  bindPrefijo(*kv, prefijo);
  std::optional<Uso> listas;
  if (conFilas) {
    listas.emplace((*this)(SQL_LISTAS));
    if (!*listas) return;
    bindPrefijo(**listas, prefijo);
  }
  int pasoKv = sqlite3_step(*kv);
  int pasoLista = listas ? sqlite3_step(**listas) : SQLITE_DONE;
  std::vector<std::string> nombresLista;
  // The list keys are gathered first: reading a list's rows uses statements of its own.
  while (pasoLista == SQLITE_ROW) {
    nombresLista.emplace_back(columnaTexto(**listas, 0));
    pasoLista = sqlite3_step(**listas);
  }
  if (pasoLista != SQLITE_DONE) return;
  std::size_t i = 0;
  while (pasoKv == SQLITE_ROW || i < nombresLista.size()) {
    // The merge needs both key sequences in ascending byte order. With kv a, c and lists b, c it
    // gives a, b, c, the last from kv: its list twin is skipped.
    const bool tomaKv = pasoKv == SQLITE_ROW &&
                        (i == nombresLista.size() || columnaTexto(*kv, 0) <= nombresLista[i]);
    if (tomaKv) {
      const std::string_view k = columnaTexto(*kv, 0);
      if (i < nombresLista.size() && k == nombresLista[i]) ++i;
      clave(k);
      trozo(columnaTexto(*kv, 1));
      // Stepping ends the life of `k` and the value's view, so both callbacks run first.
      pasoKv = sqlite3_step(*kv);
      continue;
    }
    if (pasoKv != SQLITE_ROW && pasoKv != SQLITE_DONE) return;
    const std::string& k = nombresLista[i++];
    clave(k);
    if (!recorrerLista(k, trozo)) return;
  }
}

Entradas Sentencias::entradas(std::string_view prefijo, bool conFilas) {
  Entradas out;
  recorrer(
      prefijo, conFilas,
      [&](std::string_view k) { out.emplace_back(std::string(k), std::string()); },
      [&](std::string_view t) { out.back().second.append(t); });
  return out;
}

}  // namespace store::sqlite
