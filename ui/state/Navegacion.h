#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <string_view>

#include "ui/state/Pantallas.h"

class QQmlEngine;
class QJSEngine;

namespace tarvo::estado {

/**
 * Navigation: the screens of the program's table (RegistroPantallas), the current screen, the
 * window's width with the layout it selects, and the narrow layout's menu. Only `go` changes the
 * screen; it closes the menu.
 */
class Navegacion : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
  Q_PROPERTY(QString screenLabel READ screenLabel NOTIFY screenChanged)
  Q_PROPERTY(bool screenLocked READ screenLocked NOTIFY screenChanged)
  Q_PROPERTY(QUrl vista READ vista NOTIFY screenChanged)
  Q_PROPERTY(int anchoVentana READ anchoVentana WRITE setAnchoVentana NOTIFY anchoVentanaChanged)
  Q_PROPERTY(bool isMobile READ isMobile NOTIFY isMobileChanged)
  Q_PROPERTY(bool menuOpen READ menuOpen WRITE setMenuOpen NOTIFY menuOpenChanged)
  Q_PROPERTY(QVariantList nav READ nav CONSTANT)

 public:
  /** Width below which the narrow layout is used. */
  static constexpr int ANCHO_MOVIL = 860;

  // No default constructor: QML would build a second instance with it instead of calling
  // create() for the state's own.
  explicit Navegacion(QObject* parent);

  /** The program's instance, for the QML engine. */
  static Navegacion* create(QQmlEngine*, QJSEngine*);

  /** The entry of this id, or nullptr. */
  [[nodiscard]] static const EntradaNav* entrada(const QString& id);

  [[nodiscard]] QString screen() const { return m_screen; }
  /** The current screen's label (the gate's title and the placeholder's heading). */
  [[nodiscard]] QString screenLabel() const;
  /** The current screen is one of those behind the PIN. */
  [[nodiscard]] bool screenLocked() const;
  /** The view of the current screen; empty for an id no module registered. */
  [[nodiscard]] QUrl vista() const;
  [[nodiscard]] int anchoVentana() const { return m_ancho; }
  void setAnchoVentana(int ancho);
  [[nodiscard]] bool isMobile() const { return m_ancho < ANCHO_MOVIL; }
  [[nodiscard]] bool menuOpen() const { return m_menuOpen; }
  void setMenuOpen(bool abierto);
  [[nodiscard]] QVariantList nav() const;

  Q_INVOKABLE void go(const QString& id);

 signals:
  void screenChanged();
  void anchoVentanaChanged();
  void isMobileChanged();
  void menuOpenChanged();

 private:
  QString m_screen = QStringLiteral("home");
  int m_ancho = 1150;
  bool m_menuOpen = false;
};

}  // namespace tarvo::estado
