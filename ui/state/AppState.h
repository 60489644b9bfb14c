#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "domain/documents/Cobro.h"
#include "store/Reloj.h"
#include "ui/state/Candado.h"
#include "ui/state/Datos.h"
#include "ui/state/Dialogos.h"
#include "ui/state/Edificios.h"
#include "ui/state/Interaccion.h"
#include "ui/state/Navegacion.h"
#include "ui/state/SesionConciliacion.h"

namespace store {
class Store;
}

namespace tarvo::estado {

/**
 * The one owner of the loaded state for one run of the interface, split by concern: the
 * records and their persistence (`Datos`), the navigation (`Navegacion`), the PIN lock
 * (`Candado`) and the registry of buildings (`Edificios`). A restart throws it away and reads
 * a new one from the store. Views reach each part as a QML singleton of its own name;
 * view-models are handed the whole.
 */
class AppState {
 public:
  /** The WhatsApp reminder's settings. */
  struct Mensajeria {
    std::string host = std::string(documentos::HOST_WA_DEFECTO);
    std::string codigoPais = std::string(documentos::CODIGO_PAIS_DEFECTO);
  };

  /**
   * The clock, how long the PIN digest takes, the reminder's settings and who answers the
   * program's questions and opens what it hands outside (nobody when empty).
   */
  struct Config {
    store::Clock reloj;
    CostoPin costoPin = CostoPin::interactivo();
    Mensajeria mensajeria;
    std::shared_ptr<Interaccion> interaccion;
  };

  /** Reads the whole state from the store (defaults and the sample building when absent). */
  AppState(store::Store& store, Config config);
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  /** The state the QML engine and the views' view-models use (set by the start sequence). */
  [[nodiscard]] static AppState* actual();
  static void setActual(AppState* s);
  /** One part of the current state, owned by C++ (the engine must not delete it). */
  template <class Parte>
  static Parte* paraQml(Parte& (AppState::*parte)());

  [[nodiscard]] Datos& datos() { return m_datos; }
  [[nodiscard]] Navegacion& navegacion() { return m_navegacion; }
  [[nodiscard]] Candado& candado() { return m_candado; }
  [[nodiscard]] Edificios& edificios() { return m_edificios; }
  /** Messages, questions, files and folders asked of the person, addresses opened. */
  [[nodiscard]] Interaccion& interaccion() { return *m_interaccion; }
  /** The views' message box and prompt over `interaccion()`. */
  [[nodiscard]] Dialogos& dialogos() { return m_dialogos; }
  /** The bank statement being matched, kept between visits to its screen. */
  [[nodiscard]] SesionConciliacion& conciliacion() { return m_conciliacion; }
  /** The store the state was read from: backups, export and import work on it directly. */
  [[nodiscard]] store::Store& almacen() { return m_almacen; }
  [[nodiscard]] const Datos& datos() const { return m_datos; }
  [[nodiscard]] const store::Clock& reloj() const { return m_reloj; }
  [[nodiscard]] double ahora() const { return m_reloj(); }

  /** The country code local telephones take for the chat address. */
  [[nodiscard]] const std::string& codigoPais() const { return m_mensajeria.codigoPais; }
  /** The telephone as the chat address takes it (international digits), or empty. */
  [[nodiscard]] std::string numeroWa(std::string_view tel) const;
  /** Opens the chat with that telephone and the text ready to send; false when it can't. */
  bool abrirWA(std::string_view tel, std::string_view texto);

  /** The first frame is on screen: every loaded value is written back, the name registered. */
  void primerCuadro();

 private:
  /** Keeps the QML engine from deleting a part the state owns. */
  static void propiedadCpp(QObject* o);

  store::Store& m_almacen;
  store::Clock m_reloj;
  Datos m_datos;
  Navegacion m_navegacion;
  Candado m_candado;
  Edificios m_edificios;
  Mensajeria m_mensajeria;
  std::shared_ptr<Interaccion> m_interaccion;
  Dialogos m_dialogos;
  SesionConciliacion m_conciliacion;
};

template <class Parte>
Parte* AppState::paraQml(Parte& (AppState::*parte)()) {
  AppState* s = actual();
  if (s == nullptr) return nullptr;
  Parte* p = &(s->*parte)();
  propiedadCpp(p);
  return p;
}

}  // namespace tarvo::estado
