#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <string_view>

#include "ui/setup/AlicuotasModel.h"
#include "ui/setup/ImportarModel.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::ajustes {

// Everything typed stays here until the board finishes (`empezarLimpio`) or takes the sample
// building (`usarDemo`); only then are AppState's replace operations called. The counts are
// kept as typed and read on demand:
//
//   torres "9" → 8, "-3" → 1, "0" / "" / "abc" → 1; pisos "100" → 60; porPiso "13" → 12.
//
/** The first-run wizard `BienvenidaCondo`: both steps' rules, texts and the apartment list. */
class BienvenidaModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int paso READ paso NOTIFY pasoChanged)
  Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY nombreChanged)
  Q_PROPERTY(QString torres READ torres WRITE setTorres NOTIFY formaChanged)
  Q_PROPERTY(QString pisos READ pisos WRITE setPisos NOTIFY formaChanged)
  Q_PROPERTY(QString porPiso READ porPiso WRITE setPorPiso NOTIFY formaChanged)
  Q_PROPERTY(QString estilo READ estilo WRITE setEstilo NOTIFY formaChanged)
  Q_PROPERTY(bool pbOn READ pbOn WRITE setPbOn NOTIFY formaChanged)
  Q_PROPERTY(QString pbCant READ pbCant WRITE setPbCant NOTIFY formaChanged)
  Q_PROPERTY(bool phOn READ phOn WRITE setPhOn NOTIFY formaChanged)
  Q_PROPERTY(QString phCant READ phCant WRITE setPhCant NOTIFY formaChanged)
  Q_PROPERTY(QString fondoPct READ fondoPct WRITE setFondoPct NOTIFY formaChanged)

  // A building just added from the selector: its wizard can go back to the previous one.
  Q_PROPERTY(bool puedeVolverEdificio READ puedeVolverEdificio CONSTANT)

  // Step 1, derived.
  Q_PROPERTY(bool puedeContinuar READ puedeContinuar NOTIFY nombreChanged)
  Q_PROPERTY(int nTorres READ nTorres NOTIFY formaChanged)
  Q_PROPERTY(int nPisos READ nPisos NOTIFY formaChanged)
  Q_PROPERTY(int nPorPiso READ nPorPiso NOTIFY formaChanged)
  Q_PROPERTY(int nPb READ nPb NOTIFY formaChanged)
  Q_PROPERTY(int nPh READ nPh NOTIFY formaChanged)
  Q_PROPERTY(int pisosNormales READ pisosNormales NOTIFY formaChanged)
  Q_PROPERTY(int totalAptos READ totalAptos NOTIFY formaChanged)
  Q_PROPERTY(double fondoPctValor READ fondoPctValor NOTIFY formaChanged)
  Q_PROPERTY(QString placeholderPb READ placeholderPb NOTIFY formaChanged)
  Q_PROPERTY(bool infoTorresVisible READ infoTorresVisible NOTIFY formaChanged)
  Q_PROPERTY(QString infoTorres READ infoTorres NOTIFY formaChanged)
  Q_PROPERTY(QString ejemplo READ ejemplo NOTIFY formaChanged)
  // The summary sentence, its highlights marked with the theme's tones.
  Q_PROPERTY(QString resumen READ resumen NOTIFY formaChanged)

  // Step 2.
  Q_PROPERTY(tarvo::ajustes::AlicuotasModel* lista READ lista CONSTANT)
  Q_PROPERTY(QString suma READ suma NOTIFY sumaChanged)
  Q_PROPERTY(bool sumaCuadra READ sumaCuadra NOTIFY sumaChanged)

 public:
  /** For QML: works on the program's state. */
  explicit BienvenidaModel(QObject* parent = nullptr);
  explicit BienvenidaModel(estado::AppState& estado, QObject* parent = nullptr);

  [[nodiscard]] int paso() const { return m_paso; }
  [[nodiscard]] QString nombre() const { return m_nombre; }
  [[nodiscard]] QString torres() const { return m_torres; }
  [[nodiscard]] QString pisos() const { return m_pisos; }
  [[nodiscard]] QString porPiso() const { return m_porPiso; }
  [[nodiscard]] QString estilo() const { return m_estilo; }
  [[nodiscard]] bool pbOn() const { return m_pbOn; }
  [[nodiscard]] QString pbCant() const { return m_pbCant; }
  [[nodiscard]] bool phOn() const { return m_phOn; }
  [[nodiscard]] QString phCant() const { return m_phCant; }
  [[nodiscard]] QString fondoPct() const { return m_fondoPct; }
  void setNombre(const QString& v);
  void setTorres(const QString& v);
  void setPisos(const QString& v);
  void setPorPiso(const QString& v);
  /** "letras" or "numeros"; anything else is ignored. */
  void setEstilo(const QString& v);
  void setPbOn(bool v);
  void setPbCant(const QString& v);
  void setPhOn(bool v);
  void setPhCant(const QString& v);
  void setFondoPct(const QString& v);

  [[nodiscard]] bool puedeContinuar() const;
  [[nodiscard]] int nTorres() const;
  [[nodiscard]] int nPisos() const;
  [[nodiscard]] int nPorPiso() const;
  /** Ground-floor apartments: 0 without "Hay PB". */
  [[nodiscard]] int nPb() const;
  /** Penthouses: 0 without "Hay PH". */
  [[nodiscard]] int nPh() const;
  /** With a penthouse level the top floor is that level: floors − 1, at least 0. */
  [[nodiscard]] int pisosNormales() const;
  [[nodiscard]] int totalAptos() const;
  [[nodiscard]] double fondoPctValor() const;
  [[nodiscard]] QString placeholderPb() const;
  [[nodiscard]] bool infoTorresVisible() const { return nTorres() > 1; }
  /** "🏙️ Las torres se nombrarán A, B, C… y los aptos llevarán su torre (ej: A-2-B). " */
  [[nodiscard]] QString infoTorresInicio() const;
  /** The towers info box, styled: the start above and the warning with its two bold parts. */
  [[nodiscard]] QString infoTorres() const;
  /** "1-A, 1-B … 5-D" */
  [[nodiscard]] QString ejemplo() const;
  /**
   * The summary sentence as styled text with the view's emphasis marks (the count in the
   * accent, the PH level in text3), what the board typed kept literal: "Se generarán
   * <b tono="accent">20 apartamentos</b>: 1-A, 1-B … 5-D. [El <b tono="text3">piso 5 será el nivel
   * PH</b> (2 pent-houses); los pisos 1 al 4 llevan 4 aptos.] Podrás renombrar … (la ley sugiere
   * mínimo 10%)."
   */
  [[nodiscard]] QString resumen() const;

  [[nodiscard]] AlicuotasModel* lista() { return &m_lista; }
  /** "Σ 100.00% " */
  [[nodiscard]] QString sumaTexto() const;
  /** "✓" when the sum adds up, else "≠ 100". */
  [[nodiscard]] QString sumaMarca() const;
  /** The sum as the view shows it, styled: sumaTexto, then sumaMarca in green or danger. */
  [[nodiscard]] QString suma() const;
  /** The sum lies within 0.05 of 100, both ends included: "Empezar a administrar →". */
  [[nodiscard]] bool sumaCuadra() const;

  /** Generates the list afresh (step-2 edits are lost) and goes to step 2; false on a blank name.
   */
  Q_INVOKABLE bool generar();
  /** "↺ Repartir en partes iguales". */
  Q_INVOKABLE void repartirIguales();
  /** "← Volver": step 1, everything typed kept. */
  Q_INVOKABLE void volver();
  /** Finishes with the edited list and empty expenses, receipts and fund; false unless the sum adds
   * up. */
  Q_INVOKABLE bool empezarLimpio();
  /**
   * Finishes with the building an import made (ImportarModel in wizard mode, after its
   * importado()): its apartments, opening balances and carried credit, empty expenses and
   * fund. False when the import has no apartments.
   */
  Q_INVOKABLE bool terminarConImportacion(tarvo::ajustes::ImportarModel* importacion);
  /** Finishes keeping the building's records (the sample building on a fresh store). */
  Q_INVOKABLE void usarDemo();
  [[nodiscard]] bool puedeVolverEdificio() const;
  /**
   * "Volver" in the wizard of a building just added: the previous building opens again and
   * the new one leaves no trace (no registry entry, no keys). False when there is none to go
   * back to.
   */
  Q_INVOKABLE bool volverEdificio();

 signals:
  void pasoChanged();
  void nombreChanged();
  void formaChanged();
  void sumaChanged();
  /** The wizard wrote its values; the shell takes over. */
  void terminado();

 private:
  /** The building written as the board starts with it, the wizard over. */
  void terminarCon(std::vector<ledger::Apto> aptos, ledger::Recibos recibos,
                   ledger::MovsFavor favor);
  void setTexto(QString& campo, const QString& v);
  [[nodiscard]] QString sufijo(int i) const;
  [[nodiscard]] std::string nombreRecortado() const;

  int m_paso = 1;
  QString m_nombre;
  QString m_torres = QStringLiteral("1");
  QString m_pisos = QStringLiteral("5");
  QString m_porPiso = QStringLiteral("4");
  QString m_estilo = QStringLiteral("letras");
  bool m_pbOn = false;
  QString m_pbCant;
  bool m_phOn = false;
  QString m_phCant = QStringLiteral("2");
  QString m_fondoPct;
  AlicuotasModel m_lista;
};

}  // namespace tarvo::ajustes
