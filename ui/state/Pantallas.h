#pragma once

#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

namespace tarvo::estado {

/** One screen a feature module offers to the navigation. */
struct EntradaNav {
  std::string_view id;
  std::string_view label;
  std::string_view icon;
  /** Behind the PIN lock. */
  bool locked;
  /** The screen's view in the program's resources ("qrc:/Tarvo/Screens/HomeCondo.qml"). */
  std::string_view vista;
  /**
   * Its place in the navigation, smallest first; the order runs across modules: home 10,
   * expenses 20, emission 30, collections 40, reports 50, fund 60, extraordinary charges 70,
   * administration 80.
   */
  int orden;
};

/**
 * The table of screens the navigation shows. Each feature module declares its own screens to
 * it; the app library has every module register once per process, before the first window.
 * A screen whose id is taken or whose view is not in the program's resources is refused and
 * recorded as a problem, so a wrong address shows at start, not when the screen is opened.
 */
class RegistroPantallas {
 public:
  /** The program's table. */
  [[nodiscard]] static RegistroPantallas& delPrograma();

  /** Adds `e` in its place; false (and a problem recorded) when it cannot be shown. */
  bool registrar(const EntradaNav& e);
  /** Every screen, in navigation order. */
  [[nodiscard]] const std::vector<EntradaNav>& entradas() const { return m_entradas; }
  /** The screen of this id, or nullptr. */
  [[nodiscard]] const EntradaNav* buscar(const QString& id) const;
  /** What was refused and why, one line each (empty when every screen registered). */
  [[nodiscard]] const QStringList& problemas() const { return m_problemas; }

 private:
  std::vector<EntradaNav> m_entradas;
  QStringList m_problemas;
};

}  // namespace tarvo::estado
