#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "domain/import/Importacion.h"
#include "ui/state/LectorHoja.h"
#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::ajustes {

/** One row of the import preview as the list shows it. */
struct FilaImportar {
  QString fila;  // "Fila 12"
  QString num;
  QString prop;
  QString tel;
  QString ali;        // "12.5%", empty when not given
  QString deuda;      // "debe $35.50", "a favor $20.00", empty when not given
  QString accion;     // "Nuevo", "Se actualiza", "Sin cambios"
  QString problemas;  // each problem, joined by " · "
  bool bloquea = false;

  bool operator==(const FilaImportar&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaImportar::fila>("fila"),
                      estado::rol<&FilaImportar::num>("num"),
                      estado::rol<&FilaImportar::prop>("prop"),
                      estado::rol<&FilaImportar::tel>("tel"),
                      estado::rol<&FilaImportar::ali>("ali"),
                      estado::rol<&FilaImportar::deuda>("deuda"),
                      estado::rol<&FilaImportar::accion>("accion"),
                      estado::rol<&FilaImportar::problemas>("problemas"),
                      estado::rol<&FilaImportar::bloquea>("bloquea")};
  }
};

// A file is read on a worker thread (a large workbook takes a moment); its columns are mapped
// from their names and can be changed; the preview follows every change of the mapping, of
// the heading row and of the building's records. Importing takes an automatic copy first and
// applies nothing when that copy could not be saved; the import is one change of apartments,
// receipts and credit, written at once.
/** "Importar desde Excel o CSV": the file, the mapping, the preview and the import. */
class ImportarModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool asistente READ asistente WRITE setAsistente NOTIFY cambiado)
  Q_PROPERTY(QString archivo READ archivo NOTIFY cambiado)
  Q_PROPERTY(bool leyendo READ leyendo NOTIFY cambiado)
  Q_PROPERTY(bool hayHoja READ hayHoja NOTIFY cambiado)
  Q_PROPERTY(QString error READ error NOTIFY cambiado)
  Q_PROPERTY(QStringList avisos READ avisos NOTIFY cambiado)
  Q_PROPERTY(QStringList campos READ campos CONSTANT)
  Q_PROPERTY(QStringList columnas READ columnas NOTIFY cambiado)
  Q_PROPERTY(QVariantList mapeo READ mapeo NOTIFY cambiado)
  Q_PROPERTY(bool encabezado READ encabezado WRITE setEncabezado NOTIFY cambiado)
  Q_PROPERTY(QString fechaSaldo READ fechaSaldo WRITE setFechaSaldo NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* filas READ filas CONSTANT)
  Q_PROPERTY(QString resumen READ resumen NOTIFY cambiado)
  Q_PROPERTY(QString sumaTexto READ sumaTexto NOTIFY cambiado)
  Q_PROPERTY(bool cuadra READ cuadra NOTIFY cambiado)
  Q_PROPERTY(bool importable READ importable NOTIFY cambiado)
  Q_PROPERTY(bool importando READ importando NOTIFY cambiado)
  Q_PROPERTY(QString mensaje READ mensaje NOTIFY cambiado)
  Q_PROPERTY(bool mensajeError READ mensajeError NOTIFY cambiado)

 public:
  /** For QML: the program's state and its clock. */
  explicit ImportarModel(QObject* parent = nullptr);
  ImportarModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  /**
   * For the first-run wizard: the sheet is the whole building (checked against no apartments
   * and no receipts), a sheet without aliquots is split in equal parts, and importing hands
   * the result over (`resultado`, then importado()) for the wizard to finish with; nothing is
   * written here.
   */
  [[nodiscard]] bool asistente() const { return m_asistente; }
  void setAsistente(bool v);
  /** The building an import in the wizard made, once importado() was emitted. */
  [[nodiscard]] const importacion::ResultadoImportacion& resultado() const { return m_resultado; }
  [[nodiscard]] QString archivo() const { return m_archivo; }
  [[nodiscard]] bool leyendo() const { return m_lector.leyendo(); }
  [[nodiscard]] bool hayHoja() const { return !m_tabla.filas.empty(); }
  /** Why the file cannot be read, or why nothing in it can be imported; empty otherwise. */
  [[nodiscard]] QString error() const;
  [[nodiscard]] QStringList avisos() const { return m_avisos; }
  /** The fields in mapping order: "Apartamento", "Propietario", … */
  [[nodiscard]] static QStringList campos();
  /** "— ninguna —", then the sheet's columns ("A · Apto" or "Columna A"). */
  [[nodiscard]] QStringList columnas() const { return m_columnas; }
  [[nodiscard]] bool encabezado() const { return m_mapeo.encabezado; }
  void setEncabezado(bool v);
  /** The opening balances' day, d/m/yyyy; the day before the first emission unless typed. */
  [[nodiscard]] QString fechaSaldo() const;
  void setFechaSaldo(const QString& v);
  [[nodiscard]] estado::ModeloFilas<FilaImportar>* filas() { return &m_filas; }
  /** "12 filas: 10 nuevos, 2 se actualizan · 1 con problemas" */
  [[nodiscard]] QString resumen() const;
  /** "Suma de alícuotas después de importar: 100.00% ✓" */
  [[nodiscard]] QString sumaTexto() const;
  [[nodiscard]] bool cuadra() const { return m_vista.cuadra; }
  /** "Las alícuotas suman 100.06%: 0.06% más de 100. ¿Importar de todas formas?" */
  [[nodiscard]] QString preguntaSuma() const;
  [[nodiscard]] bool importable() const { return m_vista.importable() && !importando(); }
  [[nodiscard]] bool importando() const { return m_importando; }
  [[nodiscard]] QString mensaje() const { return m_mensaje; }
  [[nodiscard]] bool mensajeError() const { return m_mensajeError; }

  /** The file chooser, then the file read on a worker thread; a newer choice wins. */
  Q_INVOKABLE void elegirArchivo();
  /** Reads `ruta` now, on this thread (the tests' way in). */
  void cargar(const QString& ruta);
  /** For each field, the index in `columnas` of its column (0: none). */
  [[nodiscard]] QVariantList mapeo() const;
  /** The index in `columnas` of the column mapped to field `campo` (0: none). */
  Q_INVOKABLE int columna(int campo) const;
  Q_INVOKABLE void setColumna(int campo, int indice);
  /**
   * "Importar": when the aliquots would not add up to 100, the board is asked first
   * (preguntaSuma) and nothing happens on "Cancelar"; then the automatic copy, then the
   * import, written at once.
   */
  Q_INVOKABLE void importar();
  /** "Descargar plantilla": where to save it, then the workbook written whole. */
  Q_INVOKABLE void descargarPlantilla();

 signals:
  void cambiado();
  /** The import was applied and written. */
  void importado();

 private:
  void ponerLectura(const QString& ruta, importacion::Lectura l);
  void recalcular();
  void aplicar();
  void decir(QString texto, bool error);
  [[nodiscard]] std::optional<double> diaSaldo() const;

  importacion::Tabla m_tabla;
  importacion::Mapeo m_mapeo;
  importacion::Vista m_vista;
  importacion::ResultadoImportacion m_resultado;
  bool m_asistente = false;
  estado::ModeloFilas<FilaImportar> m_filas;
  QString m_archivo;
  QString m_error;  // the file's
  QStringList m_avisos;
  QStringList m_columnas;
  QString m_fechaSaldo;  // as typed; empty: the default day
  QString m_mensaje;
  bool m_mensajeError = false;
  bool m_importando = false;
  estado::LectorHoja m_lector;
};

}  // namespace tarvo::ajustes
