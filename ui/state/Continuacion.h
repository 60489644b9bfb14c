#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <utility>

namespace tarvo::estado {

/**
 * Runs `accion(resultado)` on the window's thread once `futuro` has its result, unless `dueno`
 * was destroyed by then (a screen left while its file was still being read or written).
 *
 * Qt 6.4's `then(context, …)` asserts, on the worker's thread, that its context is still alive
 * when the work ends; the application object is, so it is the context and `dueno` is watched
 * here instead.
 */
template <class T, class Accion>
void alTerminar(QFuture<T> futuro, QObject* dueno, Accion accion) {
  futuro.then(QCoreApplication::instance(),
              [vivo = QPointer<QObject>(dueno), accion = std::move(accion)](T resultado) mutable {
                if (vivo) accion(std::move(resultado));
              });
}

}  // namespace tarvo::estado
