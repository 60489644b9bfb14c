#pragma once

#include <QString>
#include <QUrl>

namespace tarvo::estado {

/**
 * Everything the program asks of the person at the screen or hands to the desktop: a message,
 * a yes-or-no question, a file to read, where to save a file, a folder, and opening a folder or
 * a web address with the system's handler. The program runs with the desktop's dialogs; tests
 * answer through a fake; a state given none answers "no" and shows nothing.
 *
 * Filters are Qt's name filters ("CSV (*.csv);;Todos los archivos (*)").
 */
class Interaccion {
 public:
  virtual ~Interaccion() = default;

  /// Shows `texto` with one "Aceptar" button and returns when it is closed.
  virtual void mensaje(const QString& texto) = 0;
  /// Asks `pregunta` with "Aceptar" and "Cancelar"; true only when the person accepts.
  virtual bool confirmar(const QString& pregunta) = 0;
  /// An existing file to read, chosen starting at `desde`; empty when cancelled.
  virtual QString abrirArchivo(const QString& titulo, const QString& desde,
                               const QString& filtro) = 0;
  /// Where to write a new file, offered as `sugerido` (folder and name); `sufijo` is added to a
  /// name typed without one. Empty when cancelled.
  virtual QString guardarArchivo(const QString& titulo, const QString& sugerido,
                                 const QString& filtro, const QString& sufijo) = 0;
  /// A folder, chosen starting at `desde`; empty when cancelled.
  virtual QString elegirCarpeta(const QString& titulo, const QString& desde) = 0;
  /// Opens a folder (a file: address) or a web address outside the window; false when nothing
  /// could open it.
  virtual bool abrir(const QUrl& direccion) = 0;
};

/** The answers of a state that can ask nobody: no, nothing chosen, nothing opened. */
class SinInteraccion final : public Interaccion {
 public:
  void mensaje(const QString&) override {}
  bool confirmar(const QString&) override { return false; }
  QString abrirArchivo(const QString&, const QString&, const QString&) override { return {}; }
  QString guardarArchivo(const QString&, const QString&, const QString&, const QString&) override {
    return {};
  }
  QString elegirCarpeta(const QString&, const QString&) override { return {}; }
  bool abrir(const QUrl&) override { return false; }
};

}  // namespace tarvo::estado
