/*
 * Applies a batch of payments one by one to a working copy, so each payment sees the receipts as
 * the earlier ones left them. What a payment does not use on receipts becomes a credit movement.
 * The first refusal drops the working copy and answers with the lists as they came in.
 */
#include "ledger/Lote.h"

#include <algorithm>
#include <unordered_map>

#include "ledger/Dinero.h"
#include "ledger/internal/Pago.h"

namespace ledger {

ResultadoLote registrarPagos(const Recibos& recibos, const MovsFavor& favor,
                             const std::vector<PagoLote>& pagos, const Cfg* cfg, double T,
                             const std::function<void(std::size_t)>& avance) {
  ResultadoLote res{recibos, favor, {}, 0, std::nullopt};
  const auto rechazar = [&](std::string error) {
    return ResultadoLote{recibos, favor, {}, 0, std::move(error)};
  };
  // The receipts of the apartments the batch pays, each apartment's in stored order. A payment
  // changes receipts but never adds or moves one, so the positions hold for the whole batch.
  std::unordered_map<double, std::vector<std::size_t>> posiciones;
  // An apartment gets its entry even if it has no receipts; at() below would throw without one.
  for (const PagoLote& p : pagos) posiciones.try_emplace(p.aptoId);
  for (std::size_t pos = 0; pos < recibos.size(); ++pos)
    if (const auto it = posiciones.find(recibos[pos].aptoId.value()); it != posiciones.end())
      it->second.push_back(pos);

  constexpr std::size_t kCadaCuantos = 256;
  for (std::size_t k = 0; k < pagos.size(); ++k) {
    const PagoLote& p = pagos[k];
    const double ts = T + static_cast<double>(k);
    if (auto e = internal::errorPago(p.usd, p.metodo, ts, p.bcv)) return rechazar(std::move(*e));
    auto a = internal::aplicacion(res.recibos, posiciones.at(p.aptoId), p.usd, p.metodo, cfg, ts,
                                  p.bcv, &p.detalle);
    // No changed receipt is still a valid payment when money is left over: all of it becomes
    // credit.
    if (a.cambios.empty() && !(a.sobrante > 0)) return rechazar("No se pudo aplicar el pago.");
    const bool enRecibos = !a.cambios.empty();
    for (auto& [pos, r] : a.cambios) {
      res.cambiados.push_back(pos);
      res.recibos.editar(pos) = std::move(r);
    }
    if (a.sobrante > 0) {
      res.favor.push_back(
          internal::movSobrante(p.aptoId, a.sobrante, p.metodo, ts, p.bcv, p.detalle, enRecibos));
      res.sobrante = r2(res.sobrante + a.sobrante);
    }
    // For 600 payments this reports 256, 512 and 600.
    if (avance && ((k + 1) % kCadaCuantos == 0 || k + 1 == pagos.size())) avance(k + 1);
  }
  // Several payments can change the same receipt, and unique removes only neighbouring duplicates,
  // so the sort must come first.
  std::sort(res.cambiados.begin(), res.cambiados.end());
  res.cambiados.erase(std::unique(res.cambiados.begin(), res.cambiados.end()), res.cambiados.end());
  return res;
}

}  // namespace ledger
