#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ledger/Filas.h"

namespace store {

using ledger::Fila;
using ledger::Filas;

/** Keys with their stored texts, in the order the store enumerated them. */
using Entradas = std::vector<std::pair<std::string, std::string>>;

/** One value of a change written at once: a list given as its rows, or a text. */
struct Escritura {
  std::string clave;
  const Filas* filas = nullptr;  // when set, the list "[" + rows + "]" (and `texto` unused)
  std::string texto;
};

/** A consistent view of some keys, taken at one instant and read later on any thread. */
class StoreSnapshot {
 public:
  virtual ~StoreSnapshot() = default;
  /** The keys and texts as they were when the snapshot was taken; a read error ends the list. */
  [[nodiscard]] virtual Entradas read() = 0;

  /**
   * The same keys and texts handed out in order without making each text whole: `clave`
   * receives a key, then `trozo` receives its text in one or more consecutive pieces. The
   * default reads them with `read`.
   */
  virtual void recorrer(const std::function<void(std::string_view clave)>& clave,
                        const std::function<void(std::string_view trozo)>& trozo);
};

/**
 * A persistent map of text keys to text values. Used from one thread; every write is durable
 * when it returns. A write may be refused (the store is full or the disk failed): `set` then
 * returns false and the previous value stays.
 */
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  /** Why the last refused write was refused. */
  enum class Fallo {
    Ninguno,
    /** The store or the disk under it is full. */
    Lleno,
    /** Anything else: the disk failed, the file cannot be written, another program holds it. */
    Otro,
  };

  [[nodiscard]] virtual std::optional<std::string> get(std::string_view key) = 0;
  /**
   * The rows of a list kept as rows, each as stored, in order (`get` joins them); nothing when
   * `key` is absent or kept as a whole text, or the store keeps no rows. A damaged row is read
   * here on its own, so it can be set aside without touching its neighbours.
   */
  [[nodiscard]] virtual std::optional<Filas> filas(std::string_view key);
  /** True when the value was stored; false when the store refused it. */
  virtual bool set(std::string_view key, std::string_view value) = 0;
  /**
   * Writes every (key, text) as one change: afterwards either all of them are stored or none
   * is, and each key that was not written keeps its previous text. The default writes them
   * one by one and puts the previous texts back when one is refused.
   */
  virtual bool setVarios(const Entradas& entradas);
  /** What made the last refused write fail (Otro when the store cannot tell). */
  [[nodiscard]] virtual Fallo ultimoFallo() const { return Fallo::Otro; }
  /** True when the key is gone afterwards (also when it never existed). */
  virtual bool remove(std::string_view key) = 0;
  [[nodiscard]] virtual std::vector<std::string> keys() = 0;

  /**
   * `set` of the list "[" + rows joined by "," + "]", given as rows shared with the caller's
   * earlier lists: a store that keeps lists as rows writes only the rows that changed. The
   * default writes the whole text.
   */
  virtual bool setFilas(std::string_view key, const Filas& filas);
  /**
   * Writes every value as one change, lists as rows (`setFilas`) and texts as `set`: afterwards
   * all of them are stored or none is. The default joins the lists and calls setVarios.
   */
  virtual bool setCambio(const std::vector<Escritura>& cambio);
  /** Every key that begins with `prefijo`, with its text; a read error ends the list early. */
  [[nodiscard]] virtual Entradas entries(std::string_view prefijo) = 0;

  /**
   * Pins the current contents of the keys that begin with `prefijo` so another thread can read
   * them later without blocking writes. The default copies them at once.
   */
  [[nodiscard]] virtual std::unique_ptr<StoreSnapshot> snapshot(std::string_view prefijo);
};

}  // namespace store
