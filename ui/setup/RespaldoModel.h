#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>

#include "store/Store.h"

#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::ajustes {

/** One automatic copy of the panel: its file name and the date it shows. */
struct FilaCopia {
  QString nombre;   // "tarvo-condominio-20250314-093005.json"
  QString legible;  // "14/03/2025 09:30"

  bool operator==(const FilaCopia&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaCopia::nombre>("nombre"),
                      estado::rol<&FilaCopia::legible>("legible")};
  }
};

// Export and import work on the store at once and answer with the card's message. The copies
// panel talks to the backup service, whose answers arrive later: an answer that comes after the
// card is gone (a restart) is dropped. Without the service (a read-only or in-memory store) the
// panel is not offered and only export and import work. Choosing the file to import and where
// to save the export goes through the system's dialogs, which tests replace.
/** The backup card `RespaldoCard` and its panel of automatic copies `CopiasAutoCondo`. */
class RespaldoModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString mensaje READ mensaje NOTIFY mensajeChanged)
  Q_PROPERTY(bool exito READ exito NOTIFY mensajeChanged)
  Q_PROPERTY(bool exportando READ exportando NOTIFY exportandoChanged)
  Q_PROPERTY(bool leyendo READ leyendo NOTIFY restauracionChanged)
  Q_PROPERTY(bool restaurando READ restaurando NOTIFY restauracionChanged)
  Q_PROPERTY(QString pregunta READ pregunta NOTIFY restauracionChanged)
  Q_PROPERTY(bool conCopias READ conCopias CONSTANT)
  Q_PROPERTY(QString estadoCopias READ estadoCopias NOTIFY estadoCopiasChanged)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* copias READ copias CONSTANT)
  Q_PROPERTY(QVariantMap textos READ textos CONSTANT)

 public:
  /** For QML: the program's state. */
  explicit RespaldoModel(QObject* parent = nullptr);
  RespaldoModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  /** The last export's or import's message ("" before the first). */
  [[nodiscard]] QString mensaje() const { return m_mensaje; }
  /** The message tells of a success (green) rather than a failure (red). */
  [[nodiscard]] bool exito() const { return m_exito; }
  /** The backup service is there: the panel of automatic copies is shown. */
  [[nodiscard]] bool conCopias() const;
  /** "Guardando…", "Copia guardada ✓", "No se pudo", "No se pudo leer la copia" or "". */
  [[nodiscard]] QString estadoCopias() const { return m_estadoCopias; }
  /** The newest automatic copies, at most eight, newest first. */
  [[nodiscard]] estado::ModeloFilas<FilaCopia>* copias() { return &m_copias; }
  /** The card's and the panel's fixed texts, by name. */
  [[nodiscard]] QVariantMap textos() const;

  /**
   * "Descargar respaldo": the save dialog, open in the Downloads folder with
   * "TARVO-condominio-respaldo-YYYY-MM-DD.json", then the whole store exported there (the file
   * is replaced whole or left as it was). A cancelled dialog does nothing. The store is read at
   * once; the file is composed, written and read back on a worker thread, and the message
   * comes when it is done (`exportando` meanwhile; a second request then does nothing).
   */
  Q_INVOKABLE void descargar();
  [[nodiscard]] bool exportando() const { return m_exportando; }
  /**
   * "Restaurar desde archivo": the file chooser, then the file read and checked whole on a
   * worker thread (`leyendo` meanwhile), then the question naming the buildings it replaces
   * and its date. A cancelled chooser does nothing; while a restore is under way (reading,
   * asking, writing) a second request does nothing.
   */
  Q_INVOKABLE void restaurarDesdeArchivo();
  /** "Sí, restaurar": the store takes its safety copy and writes the file; the message follows. */
  Q_INVOKABLE void confirmarRestauracion();
  /** "Cancelar": the file is forgotten, nothing is written. */
  Q_INVOKABLE void cancelarRestauracion();
  /** A file or copy is being read and checked. */
  [[nodiscard]] bool leyendo() const { return m_fase == Fase::Leyendo; }
  /** A restore is under way: reading, asking or writing. */
  [[nodiscard]] bool restaurando() const { return m_fase != Fase::Libre; }
  /** The question asked before a restore writes ("" when none is asked). */
  [[nodiscard]] QString pregunta() const { return m_pregunta; }
  /** Lists the folder again; a failed listing keeps the rows as they are. */
  Q_INVOKABLE void refrescar();
  /** "Respaldar ahora": a copy at once, its outcome in the status, then the list refreshed. */
  Q_INVOKABLE void respaldarAhora();
  /**
   * "Restaurar" of the copy `nombre`: read, checked on a worker thread, then the same question
   * and the same writing as a file's.
   */
  Q_INVOKABLE void restaurar(const QString& nombre);

 signals:
  void mensajeChanged();
  void estadoCopiasChanged();
  void exportandoChanged();
  void restauracionChanged();

 private:
  void ponerMensaje(bool exito, std::string_view texto);
  void ponerEstado(std::string_view texto);
  /** What a restore is doing. */
  enum class Fase { Libre, Leyendo, Preguntando, Escribiendo };
  void ponerFase(Fase fase);
  /** The worker has read and checked the file or copy: the question, or why it is refused. */
  void alRevisar(const store::Revision& r, bool esCopia);

  estado::ModeloFilas<FilaCopia> m_copias;
  QString m_mensaje;
  bool m_exito = false;
  bool m_exportando = false;
  QString m_estadoCopias;
  Fase m_fase = Fase::Libre;
  QString m_pregunta;
  std::shared_ptr<store::Restauracion> m_pendiente;
};

}  // namespace tarvo::ajustes
