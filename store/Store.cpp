#include "store/Store.h"

#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "ledger/Dinero.h"
#include "ledger/Texto.h"
#include "store/Claves.h"
#include "store/EscrituraSegura.h"
#include "store/Filas.h"
#include "store/Mensajes.h"

namespace store {

namespace {

/**
 * The registry entries of a stored list. An entry without a usable id (absent, not a text,
 * empty, or one already taken) is never used as it is: the first of them becomes the main
 * building when no entry has that id, the others are left out. `reparado` tells whether the
 * list had to change.
 */
std::vector<Edificio> edificiosDe(const ledger::Json& lista, bool& reparado) {
  std::vector<Edificio> out;
  std::vector<Edificio> sinId;
  reparado = false;
  for (const auto& e : lista.asArray()) {
    Edificio ed;
    if (e.isObject()) {
      for (const auto& m : e.asObject()) {
        if (m.key == "id" && m.value.isString()) {
          ed.id = m.value.asString();
        } else if (m.key == "nombre" && m.value.isString()) {
          ed.nombre = m.value.asString();
        } else {
          ed.extra.push_back(m);
        }
      }
    }
    const bool repetido =
        std::any_of(out.begin(), out.end(), [&](const Edificio& o) { return o.id == ed.id; });
    if (ed.id.empty() || repetido) {
      reparado = true;
      if (!repetido) sinId.push_back(std::move(ed));
      continue;
    }
    out.push_back(std::move(ed));
  }
  const bool hayPrincipal = std::any_of(
      out.begin(), out.end(), [](const Edificio& o) { return o.id == EDIFICIO_PRINCIPAL; });
  if (!hayPrincipal && !sinId.empty()) {
    sinId.front().id = std::string(EDIFICIO_PRINCIPAL);
    out.insert(out.begin(), std::move(sinId.front()));
  }
  return out;
}

}  // namespace

std::string escribirEdificios(const std::vector<Edificio>& lista) {
  ledger::Json::Array arr;
  arr.reserve(lista.size());
  for (const auto& e : lista) {
    ledger::Json::Object o;
    o.push_back({"id", ledger::Json(e.id)});
    o.push_back({"nombre", ledger::Json(e.nombre)});
    o.insert(o.end(), e.extra.begin(), e.extra.end());
    arr.emplace_back(std::move(o));
  }
  return ledger::toJson(ledger::Json(std::move(arr)));
}

Store::Store(KeyValueStore& kv, BackupService* servicio, Config config, QObject* parent)
    : QObject(parent),
      m_kv(kv),
      m_reloj(config.reloj ? std::move(config.reloj) : relojSistema()),
      m_reiniciar(std::move(config.reiniciar)),
      m_demoraReinicioImportarMs(config.demoraReinicioImportarMs),
      m_copias(new Copias(kv, servicio, m_reloj,
                          config.temporizador ? std::move(config.temporizador) : temporizadorQt(),
                          config.demoraCopiaMs, this)),
      m_soloLectura(config.soloLectura) {}

Store::~Store() = default;

void Store::iniciar() {
  m_copias->cancelarPendiente();
  m_avisoCopiaGuardada = false;
  m_avisoCopiaFallida = false;
  // The building left through its wizard's "Volver" goes with every key it had.
  if (!m_descartar.empty() && m_descartar != EDIFICIO_PRINCIPAL) {
    for (auto key : CLAVES_EDIFICIO) m_kv.remove(std::string(key) + '@' + m_descartar);
    if (auto texto = m_kv.get(CLAVE_EDIFICIOS)) {
      bool reparado = false;
      auto j = ledger::parseJson(*texto);
      if (j && j->isArray()) {
        auto lista = edificiosDe(*j, reparado);
        std::erase_if(lista, [&](const Edificio& e) { return e.id == m_descartar; });
        if (!lista.empty()) m_kv.set(CLAVE_EDIFICIOS, escribirEdificios(lista));
      }
    }
  }
  m_descartar.clear();

  std::vector<Edificio> registro;
  bool reparado = false;
  if (auto texto = m_kv.get(CLAVE_EDIFICIOS)) {
    auto j = ledger::parseJson(*texto);
    if (j && j->isArray() && !j->asArray().empty()) registro = edificiosDe(*j, reparado);
  }
  if (reparado && !registro.empty()) m_kv.set(CLAVE_EDIFICIOS, escribirEdificios(registro));
  if (registro.empty()) {
    // The single-building layout: everything unsuffixed belongs to "principal".
    std::string nombre(NOMBRE_EDIFICIO_DEFECTO);
    if (auto texto = m_kv.get(CLAVE_PERFIL)) {
      auto perfil = ledger::parseJson(*texto);
      const ledger::Json* n = perfil ? perfil->find("nombre") : nullptr;
      if (n && n->isString() && !n->asString().empty()) nombre = n->asString();
    }
    registro.push_back({std::string(EDIFICIO_PRINCIPAL), nombre, {}});
    m_kv.set(CLAVE_EDIFICIOS, escribirEdificios(registro));
  }
  m_edificios = std::move(registro);

  auto activo = m_kv.get(CLAVE_EDIFICIO_ACTIVO);
  m_activo = activo && !activo->empty() ? *activo : std::string(EDIFICIO_PRINCIPAL);
  const bool registrado = std::any_of(m_edificios.begin(), m_edificios.end(),
                                      [&](const Edificio& e) { return e.id == m_activo; });
  // An unknown id opens the first building; the stored value stays until the next switch.
  if (!registrado) m_activo = m_edificios.front().id;
}

ledger::Json Store::get(std::string_view key, const ledger::Json& fallback) const {
  auto texto = m_kv.get(key);
  if (!texto) return fallback;
  auto j = ledger::parseJson(*texto);
  return j ? std::move(*j) : fallback;
}

std::optional<std::string> Store::texto(std::string_view key) const {
  return m_kv.get(key);
}

std::optional<Filas> Store::filas(std::string_view key) const {
  return m_kv.filas(key);
}

bool Store::set(std::string_view key, const ledger::Json& value) {
  return setJson(key, ledger::toJson(value));
}

bool Store::setJson(std::string_view key, std::string json) {
  // A newer value replaces the unsaved one of the same key; the others are written first.
  std::erase_if(m_sinGuardar, [&](const auto& e) { return e.first == key; });
  reintentar();
  if (!m_soloLectura && m_kv.set(key, json)) {
    m_copias->scheduleBackup();
    return true;
  }
  return retener(key, std::move(json));
}

bool Store::setFilas(std::string_view key, const Filas& filas) {
  std::erase_if(m_sinGuardar, [&](const auto& e) { return e.first == key; });
  reintentar();
  if (!m_soloLectura && m_kv.setFilas(key, filas)) {
    m_copias->scheduleBackup();
    return true;
  }
  return retener(key, unirFilas(filas));
}

bool Store::setCambio(const std::vector<Escritura>& cambio) {
  if (cambio.empty()) return true;
  if (cambio.size() == 1) {
    const Escritura& e = cambio.front();
    return e.filas ? setFilas(e.clave, *e.filas) : setJson(e.clave, e.texto);
  }
  for (const auto& e : cambio)
    std::erase_if(m_sinGuardar, [&](const auto& s) { return s.first == e.clave; });
  reintentar();
  if (!m_soloLectura && m_kv.setCambio(cambio)) {
    m_copias->scheduleBackup();
    return true;
  }
  for (std::size_t i = 0; i + 1 < cambio.size(); ++i) {
    const Escritura& e = cambio[i];
    m_sinGuardar.emplace_back(e.clave, e.filas ? unirFilas(*e.filas) : e.texto);
  }
  const Escritura& ultima = cambio.back();
  return retener(ultima.clave, ultima.filas ? unirFilas(*ultima.filas) : ultima.texto);
}

bool Store::retener(std::string_view key, std::string json) {
  m_sinGuardar.emplace_back(std::string(key), std::move(json));
  if (m_soloLectura) return false;
  // The values live on only in memory: they go into a copy on disk at once, and the warning
  // says what became of them only once the copy has answered.
  m_copias->doBackup(
      [this](bool guardada) {
        bool& dicho = guardada ? m_avisoCopiaGuardada : m_avisoCopiaFallida;
        if (dicho) return;
        dicho = true;
        emit storageFull(guardada);
      },
      m_sinGuardar);
  return false;
}

void Store::olvidarSinGuardar(std::string_view key) {
  std::erase_if(m_sinGuardar, [&](const auto& e) { return e.first == key; });
}

bool Store::reintentar() {
  if (m_soloLectura) return m_sinGuardar.empty();
  std::erase_if(m_sinGuardar, [this](const auto& e) { return m_kv.set(e.first, e.second); });
  return m_sinGuardar.empty();
}

void Store::copiaDeRescate(std::function<void(std::optional<std::string>)> hecho,
                           Entradas retenidos, std::vector<Apartada> apartadas) {
  std::string nombre = std::string(PREFIJO_RESCATE) + backupStamp(m_reloj()) + ".json";
  m_copias->copiaNombrada(
      nombre,
      [hecho, nombre](bool ok) { hecho(ok ? std::optional<std::string>(nombre) : std::nullopt); },
      std::move(retenidos), std::move(apartadas));
}

void Store::copiaDeSeguridad(std::function<void(std::optional<std::string>)> hecho) {
  std::string nombre = std::string(PREFIJO_SEGURIDAD) + backupStamp(m_reloj()) + ".json";
  m_copias->copiaNombrada(nombre, [hecho = std::move(hecho), nombre](bool ok) {
    hecho(ok ? std::optional<std::string>(nombre) : std::nullopt);
  });
}

bool Store::escribirDirecto(std::string_view key, std::string_view texto) {
  return m_kv.set(key, texto);
}

bool Store::remove(std::string_view key) {
  return m_kv.remove(key);
}

bool Store::cambiarClavesEdificio(std::initializer_list<CambioClave> cambios) {
  if (m_soloLectura) return false;
  // Each changed key with the text it had (none: it was absent), to put back on a refusal.
  std::vector<std::pair<std::string, std::optional<std::string>>> previos;
  for (const auto& c : cambios) {
    std::string k = scopedKey(c.key);
    std::optional<std::string> antes = m_kv.get(k);
    if (!(c.texto ? m_kv.set(k, *c.texto) : m_kv.remove(k))) {
      for (auto it = previos.rbegin(); it != previos.rend(); ++it) {
        if (it->second)
          m_kv.set(it->first, *it->second);
        else
          m_kv.remove(it->first);
      }
      return false;
    }
    previos.emplace_back(std::move(k), std::move(antes));
  }
  std::erase_if(m_sinGuardar, [&](const auto& e) {
    return std::any_of(previos.begin(), previos.end(),
                       [&](const auto& p) { return p.first == e.first; });
  });
  return true;
}

std::string Store::scopedKey(std::string_view key) const {
  if (m_activo == EDIFICIO_PRINCIPAL) return std::string(key);
  std::string out(key);
  out += '@';
  out += m_activo;
  return out;
}

void Store::guardarEdificios(std::vector<Edificio> lista) {
  m_edificios = std::move(lista);
  m_kv.set(CLAVE_EDIFICIOS, escribirEdificios(m_edificios));
}

void Store::cambiarEdificio(std::string_view id) {
  m_kv.set(CLAVE_EDIFICIO_ACTIVO, id);
  reiniciar();
}

std::string Store::agregarEdificio(std::string_view nombre) {
  std::string id = "ed" + base36(m_reloj());
  std::vector<Edificio> lista = m_edificios;
  lista.push_back({id, std::string(ledger::recortar(nombre)), {}});
  guardarEdificios(std::move(lista));
  m_anterior = m_activo;
  m_nuevo = id;
  cambiarEdificio(id);
  return id;
}

bool Store::volverDelNuevo() {
  if (!esNuevo()) return false;
  m_descartar = m_nuevo;
  m_nuevo.clear();
  cambiarEdificio(m_anterior);
  return true;
}

bool Store::eliminarEdificioActivo() {
  if (m_edificios.size() <= 1) return false;
  for (auto key : CLAVES_EDIFICIO) m_kv.remove(scopedKey(key));
  std::vector<Edificio> resto;
  for (const auto& e : m_edificios) {
    if (e.id != m_activo) resto.push_back(e);
  }
  const std::string siguiente = resto.empty() ? std::string(EDIFICIO_PRINCIPAL) : resto.front().id;
  guardarEdificios(std::move(resto));
  cambiarEdificio(siguiente);
  return true;
}

void Store::actualizarNombreEdificio(std::string_view nombrePerfil) {
  if (nombrePerfil.empty()) return;
  for (std::size_t i = 0; i < m_edificios.size(); ++i) {
    if (m_edificios[i].id != m_activo) continue;
    if (m_edificios[i].nombre == nombrePerfil) return;
    std::vector<Edificio> lista = m_edificios;
    lista[i] = {m_activo, std::string(nombrePerfil), {}};
    guardarEdificios(std::move(lista));
    return;
  }
}

double Store::bcv() const {
  // A rate that is not a finite number of at least a cent would turn every bolívar amount
  // into an infinite, negative or zero dollar amount: it reads as the initial rate.
  const ledger::Json v = get(CLAVE_BCV, ledger::BCV_DEFECTO);
  if (!v.isNumber()) return ledger::BCV_DEFECTO;
  const double bcv = v.asNumber();
  return ledger::tasaValida(bcv) ? bcv : ledger::BCV_DEFECTO;
}

ledger::HistorialTasas Store::historialTasas() const {
  const auto t = texto(CLAVE_BCV_HIST);
  if (!t) return {};
  return ledger::leerHistorialTasas(*t).value_or(ledger::HistorialTasas{});
}

std::string Store::tema() const {
  const ledger::Json v = get(CLAVE_TEMA, TEMA_DEFECTO);
  return v.isString() ? v.asString() : std::string(TEMA_DEFECTO);
}

void Store::alDescargar() {
  m_copias->cancelarPendiente();
  reintentar();
  if (!m_soloLectura) m_copias->doBackup({}, m_sinGuardar);
}

void Store::reiniciar() {
  alDescargar();
  // Queued, so whoever asked (a button of the interface being torn down) has returned first.
  if (m_reiniciar) QMetaObject::invokeMethod(this, m_reiniciar, Qt::QueuedConnection);
}

std::optional<Exportacion> Store::exportar() const {
  try {
    auto foto = m_kv.snapshot(PREFIJO_CLAVE);
    return exportacion(*foto, m_reloj());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::function<Aviso()> Store::tareaExportar(std::filesystem::path destino) const {
  std::shared_ptr<StoreSnapshot> foto;
  try {
    foto = m_kv.snapshot(PREFIJO_CLAVE);
  } catch (const std::exception&) {
  }
  return [foto = std::move(foto), ahora = m_reloj(), destino = std::move(destino)]() -> Aviso {
    const Aviso fallo{false, MSG_EXPORTAR_FALLO};
    if (!foto) return fallo;
    std::string texto;
    try {
      texto = exportacion(*foto, ahora).texto;
    } catch (const std::exception&) {
      return fallo;
    }
    if (escribirAtomico(destino, texto)) return fallo;
    // Reported exported only when the file reads back from the disk as it was composed.
    std::ifstream in(destino, std::ios::binary);
    std::string trozo(std::size_t{1} << 16, '\0');
    std::size_t leidos = 0;
    while (in) {
      in.read(trozo.data(), static_cast<std::streamsize>(trozo.size()));
      const auto n = static_cast<std::size_t>(in.gcount());
      if (n == 0) break;
      if (texto.compare(leidos, n, trozo, 0, n) != 0) return fallo;
      leidos += n;
    }
    if (leidos != texto.size()) return fallo;
    return {true, MSG_EXPORTADO};
  };
}

Aviso Store::exportarA(const std::filesystem::path& destino) const {
  return tareaExportar(destino)();
}

namespace {

/** The message of a value that does not read as its key's. */
std::string_view motivo(std::string_view clave, Lectura lectura) {
  if (lectura == Lectura::DemasiadoLarga) return MSG_IMPORTAR_LISTA_LARGA;
  if (lectura != Lectura::NoSonRegistros) return MSG_IMPORTAR_FALLO;
  const std::string_view base = clave.substr(0, clave.find('@'));
  if (base == CLAVE_APTOS) return MSG_IMPORTAR_NO_SON_APTOS;
  if (base == CLAVE_GASTOS) return MSG_IMPORTAR_NO_SON_GASTOS;
  if (base == CLAVE_RECIBOS) return MSG_IMPORTAR_NO_SON_RECIBOS;
  return MSG_IMPORTAR_NO_SON_MOVIMIENTOS;
}

/**
 * The buildings of a file without a registry: those its building keys belong to, in the order
 * they first appear, each named by its profile (the main building "Mi edificio" without one).
 */
std::vector<Edificio> edificiosDeLasClaves(const Entradas& claves) {
  std::vector<Edificio> out;
  const auto de = [&](const std::string& id) -> Edificio& {
    for (auto& e : out)
      if (e.id == id) return e;
    std::string nombre(id == EDIFICIO_PRINCIPAL ? NOMBRE_EDIFICIO_DEFECTO : std::string_view(id));
    return out.emplace_back(Edificio{id, std::move(nombre), {}});
  };
  for (const auto& [k, v] : claves) {
    const std::size_t arroba = k.find('@');
    const std::string_view base = std::string_view(k).substr(0, arroba);
    if (std::find(CLAVES_EDIFICIO.begin(), CLAVES_EDIFICIO.end(), base) == CLAVES_EDIFICIO.end())
      continue;
    Edificio& e =
        de(arroba == std::string::npos ? std::string(EDIFICIO_PRINCIPAL) : k.substr(arroba + 1));
    if (base != CLAVE_PERFIL) continue;
    if (auto perfil = ledger::leerPerfil(v); perfil && !perfil->nombre.value().empty())
      e.nombre = perfil->nombre.value();
  }
  return out;
}

}  // namespace

Revision Store::revisar(std::string texto, bool esCopia) {
  std::optional<Contenido> contenido = leerContenido(std::move(texto), esCopia);
  if (!contenido) return {nullptr, MSG_IMPORTAR_FALLO};
  auto datos = std::make_shared<Restauracion>();
  datos->fecha = contenido->fecha;
  datos->claves = std::move(contenido->claves);
  // Every value is read as the program will read it after the restart, one at a time.
  for (const auto& [k, v] : datos->claves) {
    const Lectura lectura = leerValor(k, v);
    if (lectura != Lectura::Legible) return {nullptr, motivo(k, lectura)};
  }
  const auto registro = std::find_if(datos->claves.begin(), datos->claves.end(),
                                     [](const auto& e) { return e.first == CLAVE_EDIFICIOS; });
  if (registro != datos->claves.end()) {
    bool reparado = false;
    datos->edificios = edificiosDe(*ledger::parseJson(registro->second), reparado);
  }
  if (datos->edificios.empty()) datos->edificios = edificiosDeLasClaves(datos->claves);
  return {std::move(datos), MSG_IMPORTADO};
}

Revision Store::revisarArchivo(const std::filesystem::path& archivo) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Only a regular file: a folder, a device or a pipe is not a backup (and some never end).
  if (!fs::is_regular_file(archivo, ec)) return {nullptr, MSG_IMPORTAR_FALLO};
  const std::uintmax_t tamano = fs::file_size(archivo, ec);
  if (ec) return {nullptr, MSG_IMPORTAR_FALLO};
  if (tamano > IMPORTAR_MAXIMO_BYTES) return {nullptr, MSG_IMPORTAR_GRANDE};
  std::ifstream in(archivo, std::ios::binary);
  if (!in) return {nullptr, MSG_IMPORTAR_FALLO};
  // Read in pieces up to the limit: a file that grows while it is read is refused all the same.
  std::string texto;
  texto.reserve(static_cast<std::size_t>(tamano));
  std::array<char, 1 << 16> trozo;
  while (in.read(trozo.data(), trozo.size()) || in.gcount() > 0) {
    texto.append(trozo.data(), static_cast<std::size_t>(in.gcount()));
    if (texto.size() > IMPORTAR_MAXIMO_BYTES) return {nullptr, MSG_IMPORTAR_GRANDE};
  }
  if (in.bad()) return {nullptr, MSG_IMPORTAR_FALLO};
  return revisar(std::move(texto), false);
}

void Store::restaurar(std::shared_ptr<Restauracion> datos, std::function<void(Aviso)> hecho) {
  if (!datos || m_soloLectura || !m_copias->disponibles()) {
    hecho({false, MSG_IMPORTAR_SIN_SEGURIDAD});
    return;
  }
  copiaDeSeguridad(
      [this, datos = std::move(datos), hecho = std::move(hecho)](std::optional<std::string> copia) {
        if (!copia) return hecho({false, MSG_IMPORTAR_SIN_SEGURIDAD});
        Entradas& claves = datos->claves;
        if (!datos->edificios.empty()) {
          // Buildings the file does not hold stay registered, after the file's.
          std::vector<Edificio> lista = datos->edificios;
          for (const auto& e : m_edificios) {
            const bool enArchivo = std::any_of(lista.begin(), lista.end(),
                                               [&](const Edificio& f) { return f.id == e.id; });
            if (!enArchivo) lista.push_back(e);
          }
          ponerEntrada(claves, std::string(CLAVE_EDIFICIOS), escribirEdificios(lista));
        }
        if (!m_kv.setVarios(claves)) {
          return hecho({false, m_kv.ultimoFallo() == KeyValueStore::Fallo::Lleno
                                   ? MSG_IMPORTAR_LLENO
                                   : MSG_IMPORTAR_NO_GUARDADO});
        }
        // A value still waiting under a restored key would be written back over it at the restart.
        for (const auto& e : claves) olvidarSinGuardar(e.first);
        claves.clear();
        hecho({true, MSG_IMPORTADO});
        QTimer::singleShot(m_demoraReinicioImportarMs, this, [this] { reiniciar(); });
      });
}

}  // namespace store
