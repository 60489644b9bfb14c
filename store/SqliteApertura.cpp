// Opening a store: setting up the connection, moving a damaged file aside, turning lists
// kept as whole texts into rows and repairing lists whose rows disagree with their count.

#include <algorithm>
#include <functional>
#include <map>
#include <system_error>

#include "store/Filas.h"
#include "store/internal/Sqlite.h"

namespace store {

using namespace sqlite;

namespace {

/** Outcome of setting up a connection. */
struct Preparacion {
  bool ok = true;
  bool danado = false;
  std::string error;
  /** The disk had no room for what opening needs (the journal, the shared-memory file). */
  bool lleno = false;
};

/** Less than this free beside the store and it cannot even open for writing. */
constexpr std::uintmax_t ESPACIO_MINIMO = std::uintmax_t{1} << 20;

/** The folder of the store has (almost) no room left. */
bool sinEspacio(const std::filesystem::path& archivo) {
  std::error_code ec;
  const auto carpeta =
      archivo.has_parent_path() ? archivo.parent_path() : std::filesystem::path(".");
  const auto info = std::filesystem::space(carpeta, ec);
  return !ec && info.available < ESPACIO_MINIMO;
}

bool codigoDeDano(int rc) {
  const int primario = rc & 0xFF;
  return primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT || primario == SQLITE_FORMAT;
}

Preparacion fallo(sqlite3* db, bool danado) {
  return {false, danado, sqlite3_errmsg(db), falloDe(db) == KeyValueStore::Fallo::Lleno};
}

/**
 * Journal, sync, integrity and capacity. A file that is not SQLite, or whose pages do not hold
 * together (a truncated copy), is reported as damaged; busy or unreadable files are not.
 */
Preparacion configurar(sqlite3* db, bool enArchivo, std::int64_t capacidad) {
  sqlite3_busy_timeout(db, 5000);
  sqlite3_extended_result_codes(db, 1);
  if (enArchivo) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const bool wal = rc == SQLITE_ROW && columnaTexto(st, 0) == "wal";
    sqlite3_finalize(st);
    if (!wal) return fallo(db, codigoDeDano(sqlite3_errcode(db)));
    if (!exec(db, "PRAGMA synchronous=FULL") || !exec(db, "PRAGMA journal_size_limit=33554432")) {
      return fallo(db, codigoDeDano(sqlite3_errcode(db)));
    }
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const bool sano = rc == SQLITE_ROW && columnaTexto(st, 0) == "ok";
    const int codigo = sqlite3_errcode(db);
    sqlite3_finalize(st);
    if (!sano) {
      // quick_check answers with rows describing the damage, or fails with a damage code.
      const bool danado = rc == SQLITE_ROW || codigoDeDano(codigo);
      Preparacion p = fallo(db, danado);
      if (rc == SQLITE_ROW) p.error = "quick_check: la base de datos esta danada";
      return p;
    }
  }
  if (!exec(db, SQL_TABLA)) return fallo(db, codigoDeDano(sqlite3_errcode(db)));
  // A file that can only be read keeps the tables it has; the lists are then read as they are.
  exec(db, SQL_TABLAS_FILAS);

  sqlite3_stmt* st = nullptr;
  std::int64_t pagina = 4096;
  if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    pagina = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  const std::int64_t paginas =
      std::max<std::int64_t>(1, capacidad / std::max<std::int64_t>(1, pagina));
  const std::string pragma = "PRAGMA max_page_count=" + std::to_string(paginas);
  if (!exec(db, pragma.c_str())) return fallo(db, false);
  return {};
}

/** The first free name among `base`, `base`-2, `base`-3, … */
std::filesystem::path nombreLibre(const std::filesystem::path& base) {
  std::error_code ec;
  std::filesystem::path p = base;
  for (int n = 2; std::filesystem::exists(p, ec) || ec; ++n) {
    p = base;
    p += "-";
    p += std::to_string(n);
    if (n > 1000) break;
  }
  return p;
}

bool hayTablasDeFilas(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool hay = false;
  if (sqlite3_prepare_v2(db, SQL_HAY_FILAS, -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    hay = sqlite3_column_int(st, 0) == 2;
  }
  sqlite3_finalize(st);
  return hay;
}
}  // namespace

bool SqliteStore::prepararEscritura() {
  m_conFilas = hayTablasDeFilas(m_db);
  // Every statement a write needs, prepared now: a file whose tables have another shape is
  // not a store of ours.
  for (const char* sql : {SQL_GET, SQL_SET, SQL_REMOVE, SQL_ENTRIES}) {
    if (!(*m_s)(sql)) return false;
  }
  if (m_conFilas) {
    for (const char* sql :
         {SQL_LISTAS, SQL_ES_LISTA, SQL_FILAS, SQL_PONER_LISTA, SQL_QUITAR_LISTA, SQL_QUITAR_FILAS,
          SQL_INSERTAR_FILA, SQL_CAMBIAR_FILA, SQL_BORRAR_FILAS, SQL_APARTAR_FILAS,
          SQL_COLOCAR_FILAS, SQL_RESCATAR_FILAS, SQL_VERSION, SQL_FILAS_POS}) {
      if (!(*m_s)(sql)) return false;
    }
  }
  m_escribible = true;
  return true;
}

void SqliteStore::convertirListas() {
  if (!m_escribible) return;
  Sentencias& s = *m_s;
  transaccion([&] {
    std::vector<std::string> convertidas;
    {
      auto textos = s(SQL_TEXTOS_LISTA);
      if (!textos) return false;
      int paso = SQLITE_ROW;
      while ((paso = sqlite3_step(*textos)) == SQLITE_ROW) {
        const std::string_view k = columnaTexto(*textos, 0);
        const std::string_view v = columnaTexto(*textos, 1);
        if (!esTextoLista(v)) continue;
        const auto filas = partirLista(v);
        // A whole text beside rows of the same key was written later (by an older program):
        // it takes their place.
        if (!s.ejecutar(SQL_QUITAR_FILAS, k)) return false;
        for (std::size_t i = 0; i < filas.size(); ++i) {
          auto ins = s(SQL_INSERTAR_FILA);
          bindTexto(*ins, 1, k);
          sqlite3_bind_int64(*ins, 2, static_cast<std::int64_t>(i));
          bindTexto(*ins, 3, filas[i]);
          if (sqlite3_step(*ins) != SQLITE_DONE) return false;
        }
        if (!s.ejecutar(SQL_PONER_LISTA, k, static_cast<std::int64_t>(filas.size()), 0, 1)) {
          return false;
        }
        convertidas.emplace_back(k);
      }
      if (paso != SQLITE_DONE) return false;
    }
    for (const auto& k : convertidas) {
      if (!s.ejecutar(SQL_REMOVE, k)) return false;
    }
    return true;
  });
}

std::vector<std::string> SqliteStore::repararListas() {
  std::vector<std::string> reparadas;
  if (!m_escribible || !m_conFilas) return reparadas;
  struct Forma {
    std::int64_t filas = 0, distintas = 0, menor = 0, mayor = -1;
    std::optional<std::int64_t> n;
  };
  std::map<std::string, Forma, std::less<>> formas;
  bool conClave = false;
  {
    auto leer = [&](const char* sql, auto fila) {
      sqlite3_stmt* st = nullptr;
      bool ok = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK;
      int paso = SQLITE_ROW;
      while (ok && (paso = sqlite3_step(st)) == SQLITE_ROW) fila(st);
      sqlite3_finalize(st);
      return ok && paso == SQLITE_DONE;
    };
    const bool leido = leer(SQL_FILAS_CON_CLAVE,
                            [&](sqlite3_stmt* st) { conClave = sqlite3_column_int(st, 0) == 2; }) &&
                       leer(SQL_FORMA_LISTAS,
                            [&](sqlite3_stmt* st) {
                              Forma& f = formas[std::string(columnaTexto(st, 0))];
                              f.filas = sqlite3_column_int64(st, 1);
                              f.distintas = sqlite3_column_int64(st, 2);
                              f.menor = sqlite3_column_int64(st, 3);
                              f.mayor = sqlite3_column_int64(st, 4);
                            }) &&
                       leer(SQL_CUENTAS, [&](sqlite3_stmt* st) {
                         formas[std::string(columnaTexto(st, 0))].n = sqlite3_column_int64(st, 1);
                       });
    if (!leido) return reparadas;
  }
  for (const auto& [k, f] : formas) {
    const bool sana =
        f.n && f.filas == *f.n &&
        (f.filas == 0 || (f.distintas == f.filas && f.menor == 0 && f.mayor == f.filas - 1));
    if (!sana) reparadas.push_back(k);
  }
  if (conClave && reparadas.empty()) return reparadas;

  const auto ejecutar = [&](const char* sql, std::string_view k = {}) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok && sqlite3_bind_parameter_count(st) >= 1) bindTexto(st, 1, k);
    if (ok && sqlite3_bind_parameter_count(st) >= 2) bindTexto(st, 2, m_sello);
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
  };
  const bool ok = transaccion([&] {
    for (const auto& k : reparadas) {
      if (!m_s->ejecutar(SQL_RESCATAR_FILAS, k, 0, 0, 0, m_sello)) return false;
    }
    if (!conClave) {
      // A table of an older version, without a key: rebuilt with one, every list numbered in
      // its stored order (a repeated position keeps the order its rows were written in).
      if (!exec(m_db,
                "CREATE TABLE filas_nuevas (k TEXT NOT NULL, pos INTEGER NOT NULL, v TEXT NOT NULL,"
                " PRIMARY KEY (k, pos)) WITHOUT ROWID;"
                "INSERT INTO filas_nuevas (k, pos, v) SELECT k,"
                " row_number() OVER (PARTITION BY k ORDER BY pos, rowid) - 1, v FROM filas;"
                "DROP TABLE filas;"
                "ALTER TABLE filas_nuevas RENAME TO filas")) {
        return false;
      }
    } else {
      for (const auto& k : reparadas) {
        if (!ejecutar("CREATE TEMP TABLE IF NOT EXISTS renumeradas (pos INTEGER, v TEXT)") ||
            !ejecutar("DELETE FROM temp.renumeradas") ||
            !ejecutar("INSERT INTO temp.renumeradas SELECT row_number() OVER (ORDER BY pos) - 1,"
                      " v FROM filas WHERE k = ?1",
                      k) ||
            !ejecutar("DELETE FROM filas WHERE k = ?1", k) ||
            !ejecutar("INSERT INTO filas (k, pos, v) SELECT ?1, pos, v FROM temp.renumeradas", k)) {
          return false;
        }
      }
    }
    for (const auto& k : reparadas) {
      // A whole text of the same key is what reads back: its stray rows go (they are in the
      // rescue table). Otherwise the list is what its rows hold.
      const bool texto = [&] {
        auto st = (*m_s)(SQL_GET);
        bindTexto(*st, 1, k);
        return sqlite3_step(*st) == SQLITE_ROW;
      }();
      if (texto) {
        if (!m_s->ejecutar(SQL_QUITAR_FILAS, k) || !m_s->ejecutar(SQL_QUITAR_LISTA, k))
          return false;
      } else if (!m_s->ejecutar(SQL_PONER_LISTA, k, formas[k].filas, 0, 1)) {
        return false;
      }
    }
    return true;
  });
  if (!ok) reparadas.clear();
  // The statements prepared before the table was rebuilt are prepared again when next used.
  m_s = std::make_unique<Sentencias>(m_db);
  return reparadas;
}

std::unique_ptr<SqliteStore> SqliteStore::enMemoria(std::int64_t capacidadBytes) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<SqliteStore> s(new SqliteStore(db, {}));
  if (!configurar(db, false, capacidadBytes).ok || !s->prepararEscritura()) {
    // Only an allocation failure gets here; the store then refuses every read and write.
    s->m_escribible = false;
  }
  return s;
}

std::unique_ptr<SqliteStore> SqliteStore::abrirLectura(const std::filesystem::path& archivo) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archivo, ec)) return nullptr;
  // Read-only first; when the journal can't be shared without writing (WAL beside a folder that
  // can't be written), the file is read as it stands, without its journal.
  std::string uri = "file:";
  for (const unsigned char c : rutaUtf8(archivo)) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    } else {
      uri += static_cast<char>(c);
    }
  }
  for (const std::string& ruta : {uri + "?mode=ro", uri + "?mode=ro&immutable=1"}) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
      sqlite3_close_v2(db);
      continue;
    }
    sqlite3_busy_timeout(db, 5000);
    std::unique_ptr<SqliteStore> s(new SqliteStore(db, archivo));
    if (exec(db, "SELECT count(*) FROM kv") && (*s->m_s)(SQL_GET)) {
      s->m_conFilas = hayTablasDeFilas(db);
      return s;
    }
  }
  return nullptr;
}

SqliteStore::Apertura SqliteStore::abrir(const std::filesystem::path& archivo,
                                         std::string_view sello, std::int64_t capacidadBytes) {
  std::error_code ec;
  if (archivo.has_parent_path()) std::filesystem::create_directories(archivo.parent_path(), ec);

  // Returns the open store, or the reason it could not be opened.
  auto intentar = [&](Preparacion& prep) -> std::unique_ptr<SqliteStore> {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(rutaUtf8(archivo).c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      prep = {false, codigoDeDano(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
      sqlite3_close_v2(db);
      return nullptr;
    }
    // Until the file is known to be sound, closing must not checkpoint or delete its
    // journal: the newest writes of a damaged file may be there, and they are set aside too.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    prep = configurar(db, true, capacidadBytes);
    std::unique_ptr<SqliteStore> s(new SqliteStore(db, archivo));
    if (prep.ok && !s->prepararEscritura()) {
      // A table "kv" of another shape: not a store of ours.
      prep = fallo(db, true);
    }
    if (!prep.ok) return nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return s;
  };

  Apertura a;
  Preparacion prep;
  a.store = intentar(prep);
  if (a.store) {
    if (sqlite3_db_readonly(a.store->m_db, "main") == 1) {
      a.store->m_escribible = false;
      a.estado = Estado::SoloLectura;
    } else {
      a.store->m_sello = std::string(sello);
      a.store->convertirListas();
      a.listasReparadas = a.store->repararListas();
    }
    return a;
  }
  a.error = prep.error;
  a.discoLleno = prep.lleno || sinEspacio(archivo);
  if (!prep.danado) {
    if ((a.store = abrirLectura(archivo))) {
      a.estado = Estado::SoloLectura;
      return a;
    }
  }

  if (prep.danado) {
    std::filesystem::path apartado = archivo;
    apartado += ".danado-" + std::string(sello);
    apartado = nombreLibre(apartado);
    std::filesystem::rename(archivo, apartado, ec);
    if (!ec) {
      // The journal belongs to the damaged file: left beside a new file it could be replayed
      // into it, so it moves too.
      for (const char* sufijo : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path de = archivo, a2 = apartado;
        de += sufijo;
        a2 += sufijo;
        if (std::filesystem::exists(de, ec)) std::filesystem::rename(de, a2, ec);
      }
      a.apartado = apartado;
      a.store = intentar(prep);
      if (a.store) {
        a.estado = Estado::Recuperado;
        return a;
      }
      a.error = prep.error;
    }
  }
  a.estado = Estado::SoloMemoria;
  a.store = enMemoria(capacidadBytes);
  return a;
}

}  // namespace store
