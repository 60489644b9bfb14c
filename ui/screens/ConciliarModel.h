#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <vector>

#include "domain/import/Conciliacion.h"
#include "domain/import/Extracto.h"
#include "ui/state/LectorHoja.h"
#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::pantallas {

/** One credit of the statement as the list shows it. */
struct FilaExtracto {
  int indice = 0;
  QString linea;  // "Fila 12"
  QString fecha;  // "1/12/2026"
  QString ref;
  QString desc;
  QString monto;  // "Bs 1.234.56"
  QString usd;    // "≈ $13.35 a tasa 92.47"
  QString razon;  // registrado, repetido, telefono, apartamento, monto, sinIdentificar, elegido
  QString etiqueta;
  QString porque;
  QString apto;        // "Apto 3-B", empty while none
  int aptoIndice = 0;  // in `aptos` (0: none)
  bool segura = false;
  bool confirmable = false;
  bool hecha = false;  // registered from this screen

  bool operator==(const FilaExtracto&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaExtracto::indice>("indice"),
                      estado::rol<&FilaExtracto::linea>("linea"),
                      estado::rol<&FilaExtracto::fecha>("fecha"),
                      estado::rol<&FilaExtracto::ref>("ref"),
                      estado::rol<&FilaExtracto::desc>("desc"),
                      estado::rol<&FilaExtracto::monto>("monto"),
                      estado::rol<&FilaExtracto::usd>("usd"),
                      estado::rol<&FilaExtracto::razon>("razon"),
                      estado::rol<&FilaExtracto::etiqueta>("etiqueta"),
                      estado::rol<&FilaExtracto::porque>("porque"),
                      estado::rol<&FilaExtracto::apto>("apto"),
                      estado::rol<&FilaExtracto::aptoIndice>("aptoIndice"),
                      estado::rol<&FilaExtracto::segura>("segura"),
                      estado::rol<&FilaExtracto::confirmable>("confirmable"),
                      estado::rol<&FilaExtracto::hecha>("hecha")};
  }
};

// The statement lives in the state's SesionConciliacion, so leaving the screen and coming back
// shows it as it was. Every change of the building's records (a payment registered here or in
// the apartment dialog) matches the credits again, so a credit already registered shows so and
// is never registered twice. A layout the board maps by hand is remembered for next month.
/** "Conciliar con el banco": a statement's credits matched to apartments and registered. */
class ConciliarModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString archivo READ archivo NOTIFY cambiado)
  Q_PROPERTY(bool leyendo READ leyendo NOTIFY cambiado)
  Q_PROPERTY(bool hayExtracto READ hayExtracto NOTIFY cambiado)
  Q_PROPERTY(QString error READ error NOTIFY cambiado)
  Q_PROPERTY(QStringList avisos READ avisos NOTIFY cambiado)
  Q_PROPERTY(QStringList campos READ campos CONSTANT)
  Q_PROPERTY(QStringList columnas READ columnas NOTIFY cambiado)
  Q_PROPERTY(QVariantList mapeo READ mapeo NOTIFY cambiado)
  Q_PROPERTY(QStringList aptos READ aptos NOTIFY cambiado)
  Q_PROPERTY(QString tolerancia READ tolerancia WRITE setTolerancia NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* lineas READ lineas CONSTANT)
  Q_PROPERTY(QString resumen READ resumen NOTIFY cambiado)
  Q_PROPERTY(int seguras READ seguras NOTIFY cambiado)
  Q_PROPERTY(QString mensaje READ mensaje NOTIFY cambiado)
  Q_PROPERTY(bool mensajeError READ mensajeError NOTIFY cambiado)

 public:
  /** For QML: the program's state and its clock. */
  explicit ConciliarModel(QObject* parent = nullptr);
  ConciliarModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  [[nodiscard]] QString archivo() const;
  [[nodiscard]] bool leyendo() const { return m_lector.leyendo(); }
  [[nodiscard]] bool hayExtracto() const;
  /** Why the file cannot be read or its credits cannot be told; empty otherwise. */
  [[nodiscard]] QString error() const { return m_error; }
  /** What the reader left out or guessed, and each row whose date or amount can't be read. */
  [[nodiscard]] QStringList avisos() const { return m_avisos; }
  /** "Fecha", "Referencia", "Descripción", "Monto (con signo)", "Crédito", "Débito", "Tipo…",
   * "Banco". */
  [[nodiscard]] static QStringList campos();
  /** "— ninguna —", then the statement's columns ("A · Fecha" or "Columna A"). */
  [[nodiscard]] QStringList columnas() const { return m_columnas; }
  /** For each field, its index in `columnas` (0: none). */
  [[nodiscard]] QVariantList mapeo() const;
  /** "— elija —", then every apartment ("Apto 3-B · Ana Pérez"), for a line to assign. */
  [[nodiscard]] QStringList aptos() const { return m_aptos; }
  /** The bolívars an amount may differ from a debt and still suggest it. */
  [[nodiscard]] QString tolerancia() const { return m_tolerancia; }
  void setTolerancia(const QString& t);
  [[nodiscard]] estado::ModeloFilas<FilaExtracto>* lineas() { return &m_lineas; }
  /** "12 créditos: 7 seguros, 2 por revisar, 2 ya registrados, 1 sin identificar". */
  [[nodiscard]] QString resumen() const { return m_resumen; }
  /** How many sure credits wait to be registered. */
  [[nodiscard]] int seguras() const { return m_seguras; }
  [[nodiscard]] QString mensaje() const { return m_mensaje; }
  [[nodiscard]] bool mensajeError() const { return m_mensajeError; }

  /** The file chooser, then the statement read on a worker thread; a newer choice wins. */
  Q_INVOKABLE void elegirArchivo();
  /** Reads `ruta` now, on this thread (the tests' way in). */
  void cargar(const QString& ruta);
  /** The column (index in `columnas`, 0 none) of field `campo` (in `campos` order; the last two
   * are the type column beside one unsigned amount and the payer's bank); remembered for the
   * layout. */
  Q_INVOKABLE void setColumna(int campo, int indice);
  /** The board's apartment (index in `aptos`, 0 none) for line `fila`. */
  Q_INVOKABLE void elegirApto(int fila, int indice);
  /** Registers the credit of line `fila` as its apartment's payment, written at once. */
  Q_INVOKABLE void confirmar(int fila);
  /** Registers every sure credit not yet registered, as one change written at once. */
  Q_INVOKABLE void confirmarSeguras();
  /** Puts the statement away. */
  Q_INVOKABLE void cerrar();

 signals:
  void cambiado();

 private:
  void ponerLectura(const QString& ruta, importacion::Lectura l);
  void leerCreditos();
  void recalcular();
  void recordar();
  void registrar(const std::vector<std::size_t>& cuales);
  void decir(QString texto, bool error);
  [[nodiscard]] double aptoDe(std::size_t i) const;
  [[nodiscard]] double toleranciaBs() const;

  estado::ModeloFilas<FilaExtracto> m_lineas;
  importacion::Extracto m_extracto;
  std::vector<importacion::Sugerencia> m_sugerencias;
  QStringList m_columnas;
  QStringList m_aptos;
  std::vector<double> m_aptoIds;  // id of each entry of `m_aptos` after the first
  QStringList m_avisos;
  QString m_error;
  QString m_tolerancia;
  QString m_resumen;
  int m_seguras = 0;
  QString m_mensaje;
  bool m_mensajeError = false;
  estado::LectorHoja m_lector;
};

}  // namespace tarvo::pantallas
