#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <string>
#include <vector>

#include "ledger/Aptos.h"
#include "ledger/Registros.h"
#include "store/Reloj.h"
#include "ui/setup/Pin.h"

class QQmlEngine;
class QJSEngine;

namespace store {
class Store;
}

namespace tarvo {

/**
 * The one owner of the loaded state: the active building's six values, the theme, the rate
 * and the PIN (read from the store at start, written back after the first frame and after
 * every replacement), plus the in-memory lock, current screen, layout and menu. Screens read
 * it and hand whole new values to its replace operations; it persists them after the event,
 * in the order theme, apartments, expenses, receipts, fund, profile, configuration.
 */
class AppState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(QString theme READ theme NOTIFY themeChanged)
  Q_PROPERTY(double bcv READ bcv NOTIFY bcvChanged)
  Q_PROPERTY(bool unlocked READ unlocked NOTIFY unlockedChanged)
  Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
  Q_PROPERTY(QString etiquetaPantalla READ etiquetaPantalla NOTIFY screenChanged)
  Q_PROPERTY(bool pantallaBloqueada READ pantallaBloqueada NOTIFY screenChanged)
  Q_PROPERTY(int anchoVentana READ anchoVentana WRITE setAnchoVentana NOTIFY anchoVentanaChanged)
  Q_PROPERTY(bool isMobile READ isMobile NOTIFY isMobileChanged)
  Q_PROPERTY(bool menuOpen READ menuOpen WRITE setMenuOpen NOTIFY menuOpenChanged)
  Q_PROPERTY(bool configurado READ configurado NOTIFY cfgChanged)
  Q_PROPERTY(QString nombrePerfil READ nombrePerfil NOTIFY perfilChanged)
  Q_PROPERTY(QString nombreNeg READ nombreNeg NOTIFY perfilChanged)
  Q_PROPERTY(bool pinFabrica READ pinFabrica NOTIFY pinChanged)
  Q_PROPERTY(QVariantList nav READ nav CONSTANT)
  Q_PROPERTY(QVariantList edificios READ edificios NOTIFY edificiosChanged)
  Q_PROPERTY(QString nombreEdificioActivo READ nombreEdificioActivo NOTIFY edificiosChanged)

 public:
  /** Where the state comes from and how long the PIN digest takes. */
  struct Config {
    store::Clock reloj;
    CostoPin costoPin = CostoPin::interactivo();
  };

  /** Reads the whole state from the store (defaults and the sample building when absent). */
  AppState(store::Store& store, Config config, QObject* parent = nullptr);
  ~AppState() override;

  /** The instance the QML engine uses (set by the program at each start). */
  static AppState* create(QQmlEngine*, QJSEngine*);
  static void setInstancia(AppState* s);

  /** The screens behind the PIN. */
  [[nodiscard]] static bool esBloqueada(const QString& id);
  /** Width below which the narrow layout is used. */
  static constexpr int ANCHO_MOVIL = 860;

  // ---- properties ---------------------------------------------------------------------
  [[nodiscard]] QString theme() const { return QString::fromStdString(m_theme); }
  [[nodiscard]] double bcv() const { return m_bcv; }
  [[nodiscard]] bool unlocked() const { return m_unlocked; }
  [[nodiscard]] QString screen() const { return m_screen; }
  /** The navigation label of the current screen (the gate's title and the screen's heading). */
  [[nodiscard]] QString etiquetaPantalla() const;
  /** The current screen is one of those behind the PIN. */
  [[nodiscard]] bool pantallaBloqueada() const { return esBloqueada(m_screen); }
  [[nodiscard]] int anchoVentana() const { return m_ancho; }
  void setAnchoVentana(int ancho);
  [[nodiscard]] bool isMobile() const { return m_ancho < ANCHO_MOVIL; }
  [[nodiscard]] bool menuOpen() const { return m_menuOpen; }
  void setMenuOpen(bool abierto);
  [[nodiscard]] bool configurado() const { return m_d.cfg.configurado; }
  [[nodiscard]] QString nombrePerfil() const;
  [[nodiscard]] QString nombreNeg() const;
  [[nodiscard]] bool pinFabrica() const { return enFabrica(m_pin); }
  [[nodiscard]] QVariantList nav() const;
  [[nodiscard]] QVariantList edificios() const;
  [[nodiscard]] QString nombreEdificioActivo() const;

  // ---- records (C++ side: screens' view-models read and replace them) ------------------
  [[nodiscard]] const std::vector<ledger::Apto>& aptos() const { return m_d.aptos; }
  [[nodiscard]] const std::vector<ledger::Gasto>& gastos() const { return m_d.gastos; }
  [[nodiscard]] const std::vector<ledger::Recibo>& recibos() const { return m_d.recibos; }
  [[nodiscard]] const std::vector<ledger::FondoMov>& fondoMovs() const { return m_d.fondo; }
  [[nodiscard]] const ledger::Perfil& perfil() const { return m_d.perfil; }
  [[nodiscard]] const ledger::Cfg& cfg() const { return m_d.cfg; }
  [[nodiscard]] const std::optional<std::string>& pinGuardado() const { return m_pin; }
  [[nodiscard]] double ahora() const { return m_reloj(); }

  void setAptos(std::vector<ledger::Apto> v);
  void setGastos(std::vector<ledger::Gasto> v);
  void setRecibos(std::vector<ledger::Recibo> v);
  void setFondoMovs(std::vector<ledger::FondoMov> v);
  void setPerfil(ledger::Perfil v);
  void setCfg(ledger::Cfg v);
  /** Makes `nuevo` the PIN in force and stores its digest at once (a failed write is ignored). */
  void cambiarPin(std::string_view nuevo);

  // ---- operations for the views -------------------------------------------------------
  Q_INVOKABLE void go(const QString& id);
  Q_INVOKABLE void toggleTheme();
  Q_INVOKABLE void bloquear();
  Q_INVOKABLE void updateBcv(double bcv);
  /** The first frame is on screen: every loaded value is written back. */
  Q_INVOKABLE void primerCuadro();

  /** The entry form: true and unlocked when the typed text is the PIN in force. */
  Q_INVOKABLE bool intentarPin(const QString& intento);
  /** The creation form: empty and unlocked when the new PIN is taken, else the message. */
  Q_INVOKABLE QString crearClave(const QString& nuevo, const QString& repetido);
  /** The change form: empty when the new PIN is taken (the lock stays open), else the message. */
  Q_INVOKABLE QString guardarClave(const QString& nuevo, const QString& repetido);
  /** What a new-PIN field keeps of a typed text. */
  Q_INVOKABLE QString soloDigitos(const QString& texto) const;

  Q_INVOKABLE void cambiarEdificio(const QString& id);
  /** Adds a building with the trimmed name and switches to it; false for a blank name. */
  Q_INVOKABLE bool agregarEdificio(const QString& nombre);
  Q_INVOKABLE bool eliminarEdificioActivo();

 signals:
  void themeChanged();
  void bcvChanged();
  void unlockedChanged();
  void screenChanged();
  void anchoVentanaChanged();
  void isMobileChanged();
  void menuOpenChanged();
  void aptosChanged();
  void gastosChanged();
  void recibosChanged();
  void fondoMovsChanged();
  void perfilChanged();
  void cfgChanged();
  void pinChanged();
  void edificiosChanged();
  /** A write was refused by a full store for the first time in this run: show `mensaje`. */
  void almacenamientoLleno(const QString& mensaje);

 private:
  /** The persisted values, one bit each, in the order they are written. */
  enum Valor : unsigned {
    kTema = 1,
    kAptos = 2,
    kGastos = 4,
    kRecibos = 8,
    kFondo = 16,
    kPerfil = 32,
    kCfg = 64,
    kTodos = 127
  };
  void marcar(unsigned valores);
  void persistir();
  void sincronizarNombre();

  store::Store& m_store;
  store::Clock m_reloj;
  CostoPin m_costoPin;
  std::string m_theme;
  ledger::DatosEdificio m_d;
  double m_bcv = 0;
  std::optional<std::string> m_pin;
  bool m_unlocked = false;
  QString m_screen = QStringLiteral("home");
  int m_ancho = 1150;
  bool m_menuOpen = false;
  unsigned m_pendientes = 0;
  bool m_escrituraProgramada = false;
};

}  // namespace tarvo
