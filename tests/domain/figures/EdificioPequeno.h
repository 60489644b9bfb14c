#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "ledger/Correcciones.h"
#include "ledger/Favor.h"
#include "ledger/Fechas.h"
#include "ledger/Registros.h"

namespace tarvo::prueba {

/**
 * Three apartments in March 2025, surcharges of 5 % a month, due on the 15th:
 * - 1-A (María Pérez) paid $60 by Pago Móvil, registered 5/3 but paid 4/3 (ref 0123, Banesco,
 *   Bs 2190 at 36.5): $50 to February and $10 left as credit;
 * - 1-B (José Gómez) paid $30 by transfer on 8/3, reversed on 9/3 ("Cheque devuelto"): it owes
 *   February ($50, overdue, $2.50 of surcharge on the 20th) and March ($50);
 * - 2-A (no owner) paid $40 by Zelle on 12/3: $30 to February, $10 credit, applied on 18/3 to
 *   April's $30 receipt, which still owes $20.
 * Expenses: February's electricity, two of March (one of a category the table lacks), April's.
 * Built with the ledger's own operations; one that refuses throws.
 */
struct EdificioPequeno {
  static constexpr double TASA = 36.5;
  std::vector<ledger::Apto> aptos;
  ledger::Recibos recibos;
  ledger::MovsFavor favor;
  std::vector<ledger::Gasto> gastos;
  ledger::Cfg cfg = ledger::Cfg::porDefecto();
  /** 20 March 2025 at noon, local time. */
  double ahora = ledger::desdeLocal(2025, 3, 20, 12);

  static double dia(int d, int m, int hora = 10) { return ledger::desdeLocal(2025, m, d, hora); }

  EdificioPequeno() {
    cfg.moraActiva = true;
    cfg.moraPct = 5.0;
    aptos = {apto(1, "1-A", "María Pérez", "0414-1111111"), apto(2, "1-B", "José Gómez", ""),
             apto(3, "2-A", "", "")};
    recibos = {recibo(11, 1, "2025-02", 50, dia(1, 2)), recibo(12, 2, "2025-02", 50, dia(1, 2)),
               recibo(13, 3, "2025-02", 30, dia(1, 2)), recibo(22, 2, "2025-03", 50, dia(1, 3))};
    pagar(1, 60, "pm", dia(5, 3), {"0123", "Banesco", dia(4, 3, 0), 60 * TASA});
    pagar(2, 30, "transferencia", dia(8, 3), {});
    auto anulado = ledger::anularPago(recibos, favor, 2, dia(8, 3), "Cheque devuelto", dia(9, 3));
    if (anulado.error) throw std::runtime_error(*anulado.error);
    recibos = anulado.recibos;
    favor = anulado.favor;
    pagar(3, 40, "zelle", dia(12, 3), {});
    recibos.push_back(recibo(33, 3, "2025-04", 30, dia(18, 3)));
    auto aplicado = ledger::aplicarFavor(recibos, favor, {aptos[2]}, &cfg, dia(18, 3), TASA);
    recibos = aplicado.recibos;
    favor = aplicado.favor;
    gastos = {gasto("2025-03", "agua", "Cisterna", 45.5, dia(2, 3)),
              gasto("2025-02", "luz", "Factura de febrero", 120, dia(3, 2)),
              gasto("2025-04", "otros", "Abril", 10, dia(1, 4)),
              gasto("2025-03", "jardineria", "Poda", 30.25, dia(6, 3))};
  }

 private:
  static ledger::Apto apto(double id, const char* num, const char* prop, const char* tel) {
    ledger::Apto a;
    a.id = id;
    a.num = num;
    a.prop = prop;
    a.tel = tel;
    a.ali = 100.0 / 3;
    return a;
  }
  static ledger::Recibo recibo(double id, double aptoId, const char* mes, double monto, double ts) {
    ledger::Recibo r;
    r.id = id;
    r.tipo = "mensual";
    r.mes = mes;
    r.aptoId = aptoId;
    r.monto = monto;
    r.conAbonos = true;
    r.ts = ts;
    return r;
  }
  static ledger::Gasto gasto(const char* mes, const char* cat, const char* desc, double monto,
                             double ts) {
    ledger::Gasto g;
    g.id = ts;
    g.mes = mes;
    g.cat = cat;
    g.desc = desc;
    g.monto = monto;
    g.ts = ts;
    return g;
  }
  void pagar(double aptoId, double monto, const char* metodo, double ts,
             const ledger::DetallePago& detalle) {
    auto r = ledger::registrarPago(recibos, favor, aptoId, monto, metodo, &cfg, ts, TASA, detalle);
    if (r.error) throw std::runtime_error(*r.error);
    recibos = r.recibos;
    favor = r.favor;
  }
};

}  // namespace tarvo::prueba
