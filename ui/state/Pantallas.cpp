/*
 * Checks each screen as it is registered and inserts it at its sorted place, so readers get the
 * navigation order without sorting. Registration uses the same linear lookup as the readers to
 * find a taken id.
 */
#include "ui/state/Pantallas.h"

#include <QFile>
#include <QUrl>
#include <algorithm>

#include "ui/state/Formato.h"

namespace tarvo::estado {

RegistroPantallas& RegistroPantallas::delPrograma() {
  static RegistroPantallas registro;
  return registro;
}

bool RegistroPantallas::registrar(const EntradaNav& e) {
  const QString id = formato::q(e.id);
  if (id.isEmpty() || buscar(id) != nullptr) {
    m_problemas << QStringLiteral("pantalla repetida o sin nombre: «%1»").arg(id);
    return false;
  }
  // The view must be a file of the resources compiled into the program.
  const QUrl vista(formato::q(e.vista));
  // QFile names resources with a leading colon, so "qrc:/Tarvo/X.qml" is looked up as
  // ":/Tarvo/X.qml".
  if (vista.scheme() != QLatin1String("qrc") || !QFile::exists(QLatin1Char(':') + vista.path())) {
    m_problemas
        << QStringLiteral("la pantalla «%1» no tiene su vista: %2").arg(id, vista.toString());
    return false;
  }
  // The first entry with a greater order marks the place, so screens of equal order stay in
  // registration order.
  const auto despues =
      std::upper_bound(m_entradas.begin(), m_entradas.end(), e.orden,
                       [](int orden, const EntradaNav& otra) { return orden < otra.orden; });
  m_entradas.insert(despues, e);
  return true;
}

// The pointer leads into the vector, so it must not be kept across a later registration.
const EntradaNav* RegistroPantallas::buscar(const QString& id) const {
  for (const auto& e : m_entradas)
    if (id == formato::q(e.id)) return &e;
  return nullptr;
}

}  // namespace tarvo::estado
