#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <array>
#include <functional>
#include <unordered_map>

#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::ajustes {

/** One apartment of the administration table, its fields as the row's fields show them. */
struct FilaApto {
  double aptoId = 0;
  QString num;
  QString prop;
  QString tel;
  QString ali;  // the aliquot as typed while it reads as the stored one, else its shortest form

  bool operator==(const FilaApto&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaApto::aptoId>("aptoId"), estado::rol<&FilaApto::num>("num"),
                      estado::rol<&FilaApto::prop>("prop"), estado::rol<&FilaApto::tel>("tel"),
                      estado::rol<&FilaApto::ali>("ali")};
  }
};

// Every field writes its record at once, whole, and the store has it before the event ends.
// The numeric fields keep the text as typed and store what it reads as:
//
//   fund "12,5" → 12; surcharge "" → 0; due day "0" / "" / "abc" → 1, "31" → 28;
//   an apartment's aliquot "12,5" → 12.5.
//
// The table's rows are rebuilt when the apartments change elsewhere (added, removed, split
// equally); an edit typed into a row changes that row only, so typing stays cheap on a
// building of a thousand apartments.
//
// The two resets arm on a first press and act on a second within 3,500 ms. They change the
// store directly and the program starts over; a store that refuses leaves everything as it
// was, says so, and there is no restart.
/** The administration screen `AdminCondo`: profile, logo, fund, surcharges, apartments, resets. */
class AdminModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  // The building.
  Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY perfilChanged)
  Q_PROPERTY(QString rif READ rif WRITE setRif NOTIFY perfilChanged)
  Q_PROPERTY(QString tel READ tel WRITE setTel NOTIFY perfilChanged)
  Q_PROPERTY(QString dir READ dir WRITE setDir NOTIFY perfilChanged)
  Q_PROPERTY(QString logo READ logo NOTIFY perfilChanged)
  Q_PROPERTY(bool tieneLogo READ tieneLogo NOTIFY perfilChanged)
  Q_PROPERTY(QString textoBotonLogo READ textoBotonLogo NOTIFY perfilChanged)
  Q_PROPERTY(bool leyendoLogo READ leyendoLogo NOTIFY leyendoLogoChanged)
  // How owners pay: every field by its stored name, and the lines the receipt prints.
  Q_PROPERTY(QVariantMap datosPago READ datosPago NOTIFY perfilChanged)
  Q_PROPERTY(QString vistaDatosPago READ vistaDatosPago NOTIFY perfilChanged)
  // The reserve fund.
  Q_PROPERTY(QString fondoPct READ fondoPct WRITE setFondoPct NOTIFY cfgChanged)
  Q_PROPERTY(QString ejemploFondo READ ejemploFondo NOTIFY cfgChanged)
  // Surcharges.
  Q_PROPERTY(bool moraActiva READ moraActiva WRITE setMoraActiva NOTIFY cfgChanged)
  Q_PROPERTY(QString textoMora READ textoMora NOTIFY cfgChanged)
  Q_PROPERTY(QString moraPct READ moraPct WRITE setMoraPct NOTIFY cfgChanged)
  Q_PROPERTY(QString diaVence READ diaVence WRITE setDiaVence NOTIFY cfgChanged)
  Q_PROPERTY(QString pistaMora READ pistaMora NOTIFY cfgChanged)
  // Apartments and distribution.
  Q_PROPERTY(QString reparto READ reparto WRITE setReparto NOTIFY cfgChanged)
  Q_PROPERTY(bool iguales READ iguales NOTIFY cfgChanged)
  Q_PROPERTY(QString tituloAptos READ tituloAptos NOTIFY aptosChanged)
  Q_PROPERTY(QString infoIguales READ infoIguales NOTIFY aptosChanged)
  Q_PROPERTY(QString sumaTexto READ sumaTexto NOTIFY aptosChanged)
  Q_PROPERTY(bool sumaCuadra READ sumaCuadra NOTIFY aptosChanged)
  Q_PROPERTY(QString sumaMarca READ sumaMarca NOTIFY aptosChanged)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* aptos READ aptos CONSTANT)
  // Starting over: the resets.
  Q_PROPERTY(bool borrarArmado READ borrarArmado NOTIFY resetChanged)
  Q_PROPERTY(bool reinicioArmado READ reinicioArmado NOTIFY resetChanged)
  Q_PROPERTY(QString textoBorrar READ textoBorrar NOTIFY resetChanged)
  Q_PROPERTY(QString textoReset READ textoReset NOTIFY resetChanged)
  Q_PROPERTY(QString mensajeReset READ mensajeReset NOTIFY resetChanged)
  // The backup card has a view-model of its own (RespaldoModel).

 public:
  /** How long a reset button stays armed after the press that armed it. */
  static constexpr int DESARME_MS = 3500;

  /** For QML: the program's state and its clock. */
  explicit AdminModel(QObject* parent = nullptr);
  AdminModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  [[nodiscard]] QString nombre() const;
  [[nodiscard]] QString rif() const;
  [[nodiscard]] QString tel() const;
  [[nodiscard]] QString dir() const;
  /** A new name also renames the building in the registry. */
  void setNombre(const QString& v);
  void setRif(const QString& v);
  void setTel(const QString& v);
  void setDir(const QString& v);
  /** The stored logo, a data URL; empty without one. */
  [[nodiscard]] QString logo() const;
  [[nodiscard]] bool tieneLogo() const { return !logo().isEmpty(); }
  /** "Cambiar logo" with a logo, else "Subir logo". */
  [[nodiscard]] QString textoBotonLogo() const;

  /** The payment data by field ("pmTel", "pmBanco", … "binance"), "" when not set. */
  [[nodiscard]] QVariantMap datosPago() const;
  /** The lines the receipt's footer and the reminder add, one per line; empty without data. */
  [[nodiscard]] QString vistaDatosPago() const;
  /**
   * One payment field as typed. A blank value removes the field from the record, so a profile
   * whose payment data are all cleared is stored as before they were filled. An unknown field
   * changes nothing.
   */
  Q_INVOKABLE void setDatoPago(const QString& campo, const QString& v);

  [[nodiscard]] QString fondoPct() const { return m_fondoPct; }
  void setFondoPct(const QString& texto);
  /** "Ejemplo: si el mes gastó $200 con 10%, se reparten $220.00 y $20.00 van …" */
  [[nodiscard]] QString ejemploFondo() const;

  [[nodiscard]] bool moraActiva() const;
  void setMoraActiva(bool v);
  /** "Activada ✓" or "Desactivada". */
  [[nodiscard]] QString textoMora() const;
  [[nodiscard]] QString moraPct() const { return m_moraPct; }
  void setMoraPct(const QString& texto);
  [[nodiscard]] QString diaVence() const { return m_diaVence; }
  void setDiaVence(const QString& texto);
  /** "El recibo de cada mes vence el día 15 del mes siguiente. Pasada esa fecha, …" */
  [[nodiscard]] QString pistaMora() const;

  /** "alicuota" (also when none is stored) or "iguales". */
  [[nodiscard]] QString reparto() const;
  /** Only "alicuota" and "iguales" are taken; the aliquots are kept either way. */
  void setReparto(const QString& v);
  [[nodiscard]] bool iguales() const { return reparto() == QLatin1String("iguales"); }
  /** "Apartamentos y reparto (20)" */
  [[nodiscard]] QString tituloAptos() const;
  /** The equal-parts info box, with <b>…</b> around its emphasis: "… (5.00% c/u). …" */
  [[nodiscard]] QString infoIguales() const;
  /** "Suma de alícuotas: 100.00% " */
  [[nodiscard]] QString sumaTexto() const;
  [[nodiscard]] bool sumaCuadra() const;
  /** "✓" when the sum adds up, else "— debe ser 100%". */
  [[nodiscard]] QString sumaMarca() const;
  [[nodiscard]] estado::ModeloFilas<FilaApto>* aptos() { return &m_filas; }

  [[nodiscard]] bool borrarArmado() const { return m_confirmarBorrar.isActive(); }
  [[nodiscard]] bool reinicioArmado() const { return m_confirmarReset.isActive(); }
  [[nodiscard]] QString textoBorrar() const;
  [[nodiscard]] QString textoReset() const;
  /** Why the last reset did not happen; empty otherwise. */
  [[nodiscard]] QString mensajeReset() const { return m_mensajeReset; }
  /** The arming timers, for tests that run them out. */
  [[nodiscard]] QTimer& temporizadorBorrar() { return m_confirmarBorrar; }
  [[nodiscard]] QTimer& temporizadorReset() { return m_confirmarReset; }

  /**
   * Reads an image file as the logo: scaled to at most 200 px a side and stored as a PNG data
   * URL (the file's own data URL when PNG encoding fails). False, and nothing changes, when
   * the file cannot be read as an image.
   */
  bool cargarLogo(const QString& ruta);
  /**
   * "Subir logo" / "Cambiar logo": the file chooser, then the file read as `cargarLogo` does,
   * on a worker thread (a huge image takes seconds to decode; the window stays responsive).
   * A newer choice replaces one still being read.
   */
  Q_INVOKABLE void elegirLogo();
  /** A chosen logo is still being read. */
  [[nodiscard]] bool leyendoLogo() const { return m_logosPendientes > 0; }
  /** "Quitar". */
  Q_INVOKABLE void quitarLogo();

  /** Field `campo` ("num", "prop", "tel" or "ali") of the apartment `id`, as typed. */
  Q_INVOKABLE void setApto(double id, const QString& campo, const QString& v);
  /** " Agregar apartamento": "Apto " + the new count, its id the current instant. */
  Q_INVOKABLE void agregarApto();
  /** Asks first; on acceptance removes the apartment (its receipts stay). */
  Q_INVOKABLE bool eliminarApto(double id);
  /** "↺ Emparejar los % (punto de partida)": the equal aliquot split over every apartment. */
  Q_INVOKABLE void emparejar();

  /** "Borrar movimientos": arms it, or, armed, empties expenses, receipts and fund. */
  Q_INVOKABLE void borrarDatos();
  /** "Empezar de cero": arms it, or, armed, removes the building's six keys. */
  Q_INVOKABLE void resetTotal();

 signals:
  void perfilChanged();
  void cfgChanged();
  void aptosChanged();
  void resetChanged();
  void leyendoLogoChanged();

 private:
  void cambiarPerfil(const std::function<void(ledger::Perfil&)>& cambio);
  void cambiarCfg(const std::function<void(ledger::Cfg&)>& cambio);
  /** The table from the stored apartments (they changed elsewhere). */
  void releerAptos();
  [[nodiscard]] FilaApto fila(const ledger::Apto& a) const;
  /** Arms `t`, or, already armed, runs `accion` (a change of the store, then the restart). */
  void pulsar(QTimer& t, const std::function<bool()>& accion);
  [[nodiscard]] bool preguntar(const QString& pregunta);

  estado::ModeloFilas<FilaApto> m_filas;
  /** Aliquots as typed, by apartment id, while they read as the stored value. */
  std::unordered_map<double, QString> m_aliTecleada;
  bool m_editando = false;
  QString m_fondoPct;
  QString m_moraPct;
  QString m_diaVence;
  QTimer m_confirmarBorrar;
  QTimer m_confirmarReset;
  QString m_mensajeReset;
  int m_pedidoLogo = 0;       // the latest logo chosen; older readings are dropped
  int m_logosPendientes = 0;  // readings not finished
};

}  // namespace tarvo::ajustes
