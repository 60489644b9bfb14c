#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <array>

#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::pantallas {

/** One of the home screen's largest debtors. */
struct FilaDeudor {
  double aptoId = 0;
  QString numero;      // `num` without its first "Apto "
  QString nombre;      // `prop`, or `num` when empty
  QString pendientes;  // "2 recibo(s) pendiente(s)"
  QString situacion;   // "debe $120.00"

  bool operator==(const FilaDeudor&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaDeudor::aptoId>("aptoId"),
                      estado::rol<&FilaDeudor::numero>("numero"),
                      estado::rol<&FilaDeudor::nombre>("nombre"),
                      estado::rol<&FilaDeudor::pendientes>("pendientes"),
                      estado::rol<&FilaDeudor::situacion>("situacion")};
  }
};

// Every figure is computed once per change of a record, the rate or the profile (one walk
// over the receipts with ledger::estadoEdificio) and kept; reads return the cached texts.
// Debt here is deudaApto, without late surcharges.
/** The home screen `HomeCondo`: the three figures, the emission reminder and the debtors. */
class HomeModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString titulo READ titulo NOTIFY cambiado)
  Q_PROPERTY(QString subtitulo READ subtitulo NOTIFY cambiado)
  Q_PROPERTY(QString mes READ mes NOTIFY cambiado)
  Q_PROPERTY(QString gastosEtiqueta READ gastosEtiqueta NOTIFY cambiado)
  Q_PROPERTY(QString gastosValor READ gastosValor NOTIFY cambiado)
  Q_PROPERTY(QString gastosSub READ gastosSub NOTIFY cambiado)
  Q_PROPERTY(QString porCobrarValor READ porCobrarValor NOTIFY cambiado)
  Q_PROPERTY(QString porCobrarSub READ porCobrarSub NOTIFY cambiado)
  Q_PROPERTY(QString fondoValor READ fondoValor NOTIFY cambiado)
  Q_PROPERTY(QString fondoSub READ fondoSub NOTIFY cambiado)
  Q_PROPERTY(bool recordatorioVisible READ recordatorioVisible NOTIFY cambiado)
  Q_PROPERTY(QString recordatorioTexto READ recordatorioTexto NOTIFY cambiado)
  Q_PROPERTY(bool hayMorosos READ hayMorosos NOTIFY cambiado)
  Q_PROPERTY(int cantMorosos READ cantMorosos NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* deudores READ deudores CONSTANT)

 public:
  /** For QML: the program's state and its clock. */
  explicit HomeModel(QObject* parent = nullptr);
  HomeModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  [[nodiscard]] QString titulo() const { return m_titulo; }
  [[nodiscard]] QString subtitulo() const { return m_subtitulo; }
  [[nodiscard]] QString mes() const { return m_mes; }
  [[nodiscard]] QString gastosEtiqueta() const { return m_gastosEtiqueta; }
  [[nodiscard]] QString gastosValor() const { return m_gastosValor; }
  [[nodiscard]] QString gastosSub() const { return m_gastosSub; }
  [[nodiscard]] QString porCobrarValor() const { return m_porCobrarValor; }
  [[nodiscard]] QString porCobrarSub() const { return m_porCobrarSub; }
  [[nodiscard]] QString fondoValor() const { return m_fondoValor; }
  [[nodiscard]] QString fondoSub() const { return m_fondoSub; }
  [[nodiscard]] bool recordatorioVisible() const { return m_recordatorioVisible; }
  [[nodiscard]] QString recordatorioTexto() const { return m_recordatorioTexto; }
  [[nodiscard]] bool hayMorosos() const { return m_cantMorosos > 0; }
  [[nodiscard]] int cantMorosos() const { return m_cantMorosos; }
  [[nodiscard]] estado::ModeloFilas<FilaDeudor>* deudores() { return &m_deudores; }
  /** How many times the figures were computed (each change once, never per read). */
  [[nodiscard]] int calculos() const { return m_calculos; }

  /** Computes again (the view calls it when shown: the month may have turned meanwhile). */
  Q_INVOKABLE void refrescar();
  /** "Emitir ahora →" */
  Q_INVOKABLE void emitir();
  /** "Ver toda la cobranza →" */
  Q_INVOKABLE void verCobranza();

 signals:
  void cambiado();

 private:
  estado::ModeloFilas<FilaDeudor> m_deudores;
  int m_calculos = 0;
  QString m_titulo;
  QString m_subtitulo;
  QString m_mes;
  QString m_gastosEtiqueta;
  QString m_gastosValor;
  QString m_gastosSub;
  QString m_porCobrarValor;
  QString m_porCobrarSub;
  QString m_fondoValor;
  QString m_fondoSub;
  bool m_recordatorioVisible = false;
  QString m_recordatorioTexto;
  int m_cantMorosos = 0;
};

}  // namespace tarvo::pantallas
